/*
 * Downloads over HTTP with libcurl, driven wholly by polling. The constructor prepares the
 * transfer, and each Poll advances it by whatever is ready. Append gathers the body in received_
 * until the transfer ends, when Poll hands it to Answer or records the failure.
 */
#include <curl/curl.h>

#include <mutex>

#include "engine/net/download.h"

namespace engine {

namespace {

std::size_t Append(char* ptr, std::size_t size, std::size_t count, void* user) {
  auto* data = static_cast<std::vector<std::uint8_t>*>(user);
  data->insert(data->end(), ptr, ptr + size * count);
  // Any other count would make curl abort the transfer with a write error.
  return size * count;
}

// One easy handle on its own multi handle, so polling never blocks.
class CurlDownload : public Download {
 public:
  explicit CurlDownload(const std::string& url) {
    static std::once_flag global;
    // Global setup must run once, before any handle is made, even when downloads start on several
    // threads.
    std::call_once(global, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    easy_ = curl_easy_init();
    multi_ = curl_multi_init();
    if (!easy_ || !multi_) {
      FailNetwork("the web request could not be created");
      return;
    }
    curl_easy_setopt(easy_, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy_, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy_, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy_, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy_, CURLOPT_MAXREDIRS, 10L);
    curl_easy_setopt(easy_, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy_, CURLOPT_ERRORBUFFER, errorText_);
    curl_easy_setopt(easy_, CURLOPT_WRITEFUNCTION, Append);
    curl_easy_setopt(easy_, CURLOPT_WRITEDATA, &received_);
    if (curl_multi_add_handle(multi_, easy_) != CURLM_OK) FailNetwork("the web request could not be started");
  }
  ~CurlDownload() override {
    // curl wants the easy handle taken off the multi handle before either is cleaned up.
    if (multi_ && easy_) curl_multi_remove_handle(multi_, easy_);
    if (easy_) curl_easy_cleanup(easy_);
    if (multi_) curl_multi_cleanup(multi_);
  }
  // curl holds the addresses of errorText_ and received_, so the object has to stay where it was
  // built.
  CurlDownload(const CurlDownload&) = delete;
  CurlDownload& operator=(const CurlDownload&) = delete;

  bool Poll() override {
    if (isDone()) return true;
    int running = 0;
    if (CURLMcode m = curl_multi_perform(multi_, &running); m != CURLM_OK) {
      FailNetwork(curl_multi_strerror(m));
      return true;
    }
    if (running > 0) return false;
    int queued = 0;
    CURLcode result = CURLE_OK;
    while (CURLMsg* msg = curl_multi_info_read(multi_, &queued))
      if (msg->msg == CURLMSG_DONE) result = msg->data.result;
    // HTTP errors do not land here: a 404 is a completed transfer with CURLE_OK, and Answer sets
    // its error.
    if (result != CURLE_OK) {
      // curl may leave the buffer empty, so the generic text for the code stands in.
      FailNetwork(errorText_[0] ? errorText_ : curl_easy_strerror(result));
      return true;
    }
    long status = 0;
    curl_easy_getinfo(easy_, CURLINFO_RESPONSE_CODE, &status);
    Answer(status, std::move(received_));
    return true;
  }

 private:
  CURL* easy_ = nullptr;
  CURLM* multi_ = nullptr;
  char errorText_[CURL_ERROR_SIZE] = {};
  std::vector<std::uint8_t> received_;
};

class NetworkDownloader : public Downloader {
 public:
  std::unique_ptr<Download> Get(const std::string& url) override { return std::make_unique<CurlDownload>(url); }
};

}  // namespace

std::unique_ptr<Downloader> MakeNetworkDownloader() { return std::make_unique<NetworkDownloader>(); }

}  // namespace engine
