#pragma once
// Downloads: one HTTP or HTTPS GET a transfer, advanced by polling from the main thread (a
// routine polls it once a frame), so no thread and no blocking wait is involved. The network
// twin goes through libcurl and follows only http and https, redirects included: an address can
// never make it read a local file. The null twin touches no network: it answers the addresses a
// test served it and fails every other one as a network error, so tests and headless runs never
// wait on the outside world. A transfer's handles are released when it is destroyed, finished
// or not.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class Download {
 public:
  virtual ~Download() = default;
  Download(const Download&) = delete;
  Download& operator=(const Download&) = delete;

  // Moves the transfer on without waiting; true once it has ended (well or not).
  virtual bool Poll() = 0;
  bool isDone() const { return done_; }
  // The transfer failed (no connection, refused address, unsupported scheme...).
  bool isNetworkError() const { return done_ && networkError_; }
  // The server answered with a status of 400 or more.
  bool isHttpError() const { return done_ && !networkError_ && status_ >= 400; }
  long responseCode() const { return status_; }
  // What went wrong, for the log; empty on success.
  const std::string& error() const { return error_; }
  const std::vector<std::uint8_t>& data() const { return data_; }

 protected:
  Download() = default;
  void FailNetwork(std::string why) {
    done_ = networkError_ = true;
    error_ = std::move(why);
  }
  // Ends the transfer with the server's answer; a status of 400 or more names itself as the error.
  void Answer(long status, std::vector<std::uint8_t> data);

  std::vector<std::uint8_t> data_;
  std::string error_;
  long status_ = 0;
  bool done_ = false;
  bool networkError_ = false;
};

class Downloader {
 public:
  virtual ~Downloader() = default;
  // Starts a GET of `url`; failures to start show as a network error on the transfer.
  virtual std::unique_ptr<Download> Get(const std::string& url) = 0;
};

// The network twin, on libcurl.
std::unique_ptr<Downloader> MakeNetworkDownloader();

class NullDownloader : public Downloader {
 public:
  std::unique_ptr<Download> Get(const std::string& url) override;
  // Answers `url` with `status` and `body` from now on (the transfer ends at its first poll).
  void Serve(const std::string& url, long status, std::vector<std::uint8_t> body);
  // How many transfers were asked for, served or not.
  int requests() const { return requests_; }

 private:
  struct Response {
    long status;
    std::vector<std::uint8_t> body;
  };
  std::unordered_map<std::string, Response> served_;
  int requests_ = 0;
};

}  // namespace engine
