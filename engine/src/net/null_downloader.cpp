/*
 * Stands in for the network with canned answers. Serve stores a response for a URL, and Get makes
 * a download that delivers it when polled, or fails if that URL has none.
 */
#include "engine/net/download.h"

namespace engine {

namespace {

// Answers at its first poll, as a transfer over the loopback would within a frame or two.
class NullDownload : public Download {
 public:
  // A null status marks an unserved URL. Both values are copied, so a later Serve does not change
  // a download already handed out.
  NullDownload(std::string url, const long* status, const std::vector<std::uint8_t>* body)
      : url_(std::move(url)),
        status_(status ? *status : 0),
        body_(body ? *body : std::vector<std::uint8_t>{}),
        served_(status != nullptr) {}
  bool Poll() override {
    if (isDone()) return true;
    if (served_)
      Answer(status_, std::move(body_));
    else
      FailNetwork("no network in this run: " + url_ + " was not downloaded");
    return true;
  }

 private:
  std::string url_;
  long status_;
  std::vector<std::uint8_t> body_;
  bool served_;
};

}  // namespace

std::unique_ptr<Download> NullDownloader::Get(const std::string& url) {
  // Counts requests for unserved URLs too.
  ++requests_;
  auto it = served_.find(url);
  if (it == served_.end()) return std::make_unique<NullDownload>(url, nullptr, nullptr);
  return std::make_unique<NullDownload>(url, &it->second.status, &it->second.body);
}

void NullDownloader::Serve(const std::string& url, long status, std::vector<std::uint8_t> body) {
  served_[url] = Response{status, std::move(body)};
}

}  // namespace engine
