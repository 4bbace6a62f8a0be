/*
 * Carries one transfer on a libcurl multi handle. The constructor sets it up, and each Poll moves
 * it on while Append collects the body in data_. The end, good or bad, sets done_, after which
 * Poll returns at once without touching the handles.
 */
#include "storage/WebRequest.h"

#include <curl/curl.h>

#include <mutex>

namespace game::storage {

struct WebRequest::Handles {
  CURL* easy = nullptr;
  CURLM* multi = nullptr;
  char errorText[CURL_ERROR_SIZE] = {};
  // The easy handle must leave the multi handle before either is cleaned up. The tests cover a
  // request whose handles were only partly created.
  ~Handles() {
    if (multi && easy) curl_multi_remove_handle(multi, easy);
    if (easy) curl_easy_cleanup(easy);
    if (multi) curl_multi_cleanup(multi);
  }
};

namespace {

std::size_t Append(char* ptr, std::size_t size, std::size_t count, void* user) {
  auto* data = static_cast<std::vector<std::uint8_t>*>(user);
  data->insert(data->end(), ptr, ptr + size * count);
  // Any other count would make libcurl abort the transfer.
  return size * count;
}

}  // namespace

WebRequest::WebRequest(const std::string& url) : handles_(std::make_unique<Handles>()) {
  static std::once_flag global;
  // libcurl's global setup runs once, before the first handle is made.
  std::call_once(global, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
  Handles& h = *handles_;
  h.easy = curl_easy_init();
  h.multi = curl_multi_init();
  if (!h.easy || !h.multi) {
    done_ = networkError_ = true;
    error_ = "the web request could not be created";
    return;
  }
  curl_easy_setopt(h.easy, CURLOPT_URL, url.c_str());
  curl_easy_setopt(h.easy, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(h.easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(h.easy, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(h.easy, CURLOPT_MAXREDIRS, 10L);
  curl_easy_setopt(h.easy, CURLOPT_NOSIGNAL, 1L);
  // libcurl keeps this pointer and the one to data_, so both must stay in place while the transfer
  // runs.
  curl_easy_setopt(h.easy, CURLOPT_ERRORBUFFER, h.errorText);
  curl_easy_setopt(h.easy, CURLOPT_WRITEFUNCTION, Append);
  curl_easy_setopt(h.easy, CURLOPT_WRITEDATA, &data_);
  if (curl_multi_add_handle(h.multi, h.easy) != CURLM_OK) {
    done_ = networkError_ = true;
    error_ = "the web request could not be started";
  }
}

// Defined here because unique_ptr needs the complete Handles type to delete it.
WebRequest::~WebRequest() = default;

bool WebRequest::Poll() {
  if (done_) return true;
  Handles& h = *handles_;
  int running = 0;
  if (CURLMcode m = curl_multi_perform(h.multi, &running); m != CURLM_OK) {
    done_ = networkError_ = true;
    error_ = curl_multi_strerror(m);
    return true;
  }
  if (running > 0) return false;
  int queued = 0;
  CURLcode result = CURLE_OK;
  while (CURLMsg* msg = curl_multi_info_read(h.multi, &queued))
    if (msg->msg == CURLMSG_DONE) result = msg->data.result;
  done_ = true;
  if (result != CURLE_OK) {
    networkError_ = true;
    error_ = h.errorText[0] ? h.errorText : curl_easy_strerror(result);
    return true;
  }
  curl_easy_getinfo(h.easy, CURLINFO_RESPONSE_CODE, &status_);
  // The transfer itself succeeded, so networkError_ stays false and the body is kept; a 404 gives
  // "HTTP error 404".
  if (status_ >= 400) error_ = "HTTP error " + std::to_string(status_);
  return true;
}

}  // namespace game::storage
