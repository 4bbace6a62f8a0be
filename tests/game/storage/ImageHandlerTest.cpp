/*
 * Runs image downloads from request to saved file, against a small HTTP server on the loopback or
 * against the engine's null downloader. Each test installs a download system in the context before
 * it asks for an image, then steps frames until a file or a log line appears, since the result
 * arrives during later frames. The server answers on its own thread while the test thread steps
 * the context. The data path points at a temporary folder, so a test can tell exactly what was
 * written.
 */
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <map>
#include <string>
#include <thread>

#include "StorageTestSupport.h"
#include "engine/application.h"
#include "engine/context.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/net/download_system.h"
#include "engine/render/texture.h"
#include "storage/ImageHandler.h"

namespace game {
namespace {

namespace fs = std::filesystem;

// A one-thread HTTP server on the loopback that answers each path with a fixed response.
class TinyServer {
 public:
  struct Response {
    int status;
    std::string body;
  };
  // The port is left at zero so that the system picks a free one, which getsockname then reads
  // back for Url(). If bind or listen fails, the constructor returns with no thread started and
  // port 0.
  explicit TinyServer(std::map<std::string, Response> routes) : routes_(std::move(routes)) {
    listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    if (::bind(listener_, reinterpret_cast<sockaddr*>(&addr), len) != 0 || ::listen(listener_, 8) != 0) return;
    ::getsockname(listener_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
    // Started last, because Serve() uses the listener and the routes from its first moment.
    thread_ = std::thread([this] { Serve(); });
  }
  ~TinyServer() {
    // The flag is set before the shutdown, which makes a blocked accept() fail so that Serve()
    // returns. Without that wake-up the join below would wait for a connection that never comes.
    stop_ = true;
    ::shutdown(listener_, SHUT_RDWR);
    ::close(listener_);
    // No thread exists when the constructor gave up early, and joining then would throw.
    if (thread_.joinable()) thread_.join();
  }
  std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

 private:
  void Serve() {
    // Connections are served one at a time, and each is closed after a single response.
    while (!stop_) {
      int c = ::accept(listener_, nullptr, nullptr);
      if (c < 0) return;
      std::string request;
      char buf[1024];
      // A request may arrive in several pieces, so reading goes on until the blank line that ends
      // the headers. No request body is expected.
      while (request.find("\r\n\r\n") == std::string::npos) {
        ssize_t n = ::read(c, buf, sizeof buf);
        if (n <= 0) break;
        request.append(buf, static_cast<std::size_t>(n));
      }
      // Expects a GET request: index 4 is just past "GET ", and the path runs to the next space.
      // For "GET /pic HTTP/1.1" that space is at 8, which gives the 4 characters "/pic".
      std::string path = request.substr(4, request.find(' ', 4) - 4);
      auto it = routes_.find(path);
      Response r = it == routes_.end() ? Response{404, "no"} : it->second;
      std::string out = "HTTP/1.1 " + std::to_string(r.status) +
                        " X\r\nContent-Length: " + std::to_string(r.body.size()) + "\r\nConnection: close\r\n\r\n" +
                        r.body;
      // write() may take only part of the data, so the loop continues from the first unsent byte.
      for (std::size_t sent = 0; sent < out.size();) {
        ssize_t n = ::write(c, out.data() + sent, out.size() - sent);
        if (n <= 0) break;
        sent += static_cast<std::size_t>(n);
      }
      ::close(c);
    }
  }
  // Not changed once the thread runs, so Serve() reads it without a lock.
  std::map<std::string, Response> routes_;
  int listener_ = -1;
  int port_ = 0;
  // Atomic because the destructor sets it on the test thread while the server thread reads it.
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

// Width and height differ so that a swap would be noticed, and one corner pixel gets a known
// colour to look for after the round trip.
std::string SmallPng() {
  engine::TexturePtr t = engine::Texture2D::Create(2, 3, "probe");
  t->SetPixel32(1, 2, engine::Color32{10, 20, 30, 255});
  std::vector<std::uint8_t> png = t->EncodeToPNG();
  return {png.begin(), png.end()};
}

class ImageDownload : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_ = engine::Application::dataPath();
    folder_ = storage_test::MakeTempFolder("ry-images");
    engine::Application::SetDataPath(folder_);
    // The tests search the whole log, so lines left by an earlier test could satisfy them wrongly.
    engine::Log::Clear();
    handler_ = ctx_.CreateObject("Images")->AddComponent<ImageHandler>();
  }
  void TearDown() override {
    engine::Application::SetDataPath(previous_);
    fs::remove_all(folder_);
  }
  // Steps frames until `done` holds or five seconds have passed.
  template <class F>
  bool StepUntil(F done) {
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (std::chrono::steady_clock::now() < end) {
      ctx_.Step(1.0f / 60);
      if (done()) return true;
      // The short sleep lets the server and the transfer make progress instead of spinning through
      // frames.
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Time ran out; the caller's assertion reports the failure.
    return false;
  }
  bool Logged(const std::string& needle) {
    return StepUntil([&] { return engine::Log::Contains(needle); });
  }

  engine::Context ctx_;
  ImageHandler* handler_ = nullptr;
  std::string previous_, folder_;
};

TEST_F(ImageDownload, AnImageIsKeptAsPngInTheDataFolder) {
  engine::DownloadSystem::Install(ctx_, engine::DownloadBackend::Network);
  TinyServer server({{"/pic", {200, SmallPng()}}});
  handler_->downloadImage(server.Url("/pic"), "kept.png");
  const std::string path = folder_ + "/kept.png";
  // The file appears only after some frames. This is an ASSERT because everything below needs its
  // bytes.
  ASSERT_TRUE(StepUntil([&] { return fs::exists(path); }));
  std::string bytes = storage_test::ReadBytes(path);
  std::string error;
  engine::TexturePtr back =
      engine::Texture2D::FromEncoded(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), "back", error);
  ASSERT_TRUE(back) << error;
  EXPECT_EQ(back->width(), 2);
  EXPECT_EQ(back->height(), 3);
  EXPECT_EQ(back->GetPixel32(1, 2).g, 20);
}

TEST_F(ImageDownload, FailuresLogTheCauseAndWriteNothing) {
  engine::DownloadSystem::Install(ctx_, engine::DownloadBackend::Network);
  TinyServer server({{"/garbage", {200, "not an image at all"}}});
  // A port that was free a moment ago: nothing listens there.
  int probe = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t len = sizeof addr;
  ASSERT_EQ(::bind(probe, reinterpret_cast<sockaddr*>(&addr), len), 0);
  ::getsockname(probe, reinterpret_cast<sockaddr*>(&addr), &len);
  ::close(probe);
  const std::string closed = "http://127.0.0.1:" + std::to_string(ntohs(addr.sin_port)) + "/x";

  handler_->downloadImage(server.Url("/missing"), "a.png");
  EXPECT_TRUE(Logged("HTTP error 404"));
  // The transfer itself succeeds with status 200, so the refusal has to come from decoding the
  // body.
  handler_->downloadImage(server.Url("/garbage"), "b.png");
  EXPECT_TRUE(Logged("is not an image"));
  handler_->downloadImage(closed, "c.png");
  EXPECT_TRUE(Logged("127.0.0.1")) << "the connection failure is named";
  // Only web addresses: a local file is never read.
  handler_->downloadImage("file:///etc/hostname", "d.png");
  EXPECT_TRUE(Logged("file"));
  // Checked after all the requests have logged their failure, so one look covers every file name
  // used above.
  EXPECT_TRUE(fs::is_empty(folder_));
  EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error), 0u) << "information lines only";
}

// Headless runs and tests download through the null twin: what it was served arrives, anything
// else is a network error, and no network is touched either way.
TEST_F(ImageDownload, TheNullTwinAnswersOnlyWhatItWasServed) {
  // Without a backend argument, Install gives the null downloader, and the pointer lets the test
  // fill in its answers.
  engine::NullDownloader* twin = engine::DownloadSystem::Install(ctx_).nullDownloader();
  ASSERT_NE(twin, nullptr);
  const std::string png = SmallPng();
  // Names under .invalid are reserved and never resolve, so the picture can only come from the
  // bytes registered here.
  twin->Serve("http://images.invalid/pic", 200, std::vector<std::uint8_t>(png.begin(), png.end()));
  handler_->downloadImage("http://images.invalid/pic", "kept.png");
  ASSERT_TRUE(StepUntil([&] { return fs::exists(folder_ + "/kept.png"); }));
  EXPECT_EQ(storage_test::ReadBytes(folder_ + "/kept.png"), png) << "a PNG is written back as it came";

  handler_->downloadImage("http://images.invalid/other", "other.png");
  EXPECT_TRUE(Logged("no network in this run: http://images.invalid/other"));
  EXPECT_FALSE(fs::exists(folder_ + "/other.png"));
  // Requests for unknown addresses are counted as well as the served one.
  EXPECT_EQ(twin->requests(), 2);
}

}  // namespace
}  // namespace game
