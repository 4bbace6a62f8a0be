#pragma once
// One HTTP or HTTPS GET on libcurl, advanced by polling from the main thread (a routine polls
// it once a frame), so no thread and no blocking wait is involved. Only http and https are
// followed, redirects included: an address can never make it read a local file.
// The transfer and its handles are released when the request is destroyed, finished or not.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace game::storage {

class WebRequest {
 public:
  explicit WebRequest(const std::string& url);
  ~WebRequest();
  WebRequest(const WebRequest&) = delete;
  WebRequest& operator=(const WebRequest&) = delete;

  // Moves the transfer on without waiting; true once it has ended (well or not).
  bool Poll();
  bool isDone() const { return done_; }
  // The transfer failed (no connection, refused address, unsupported scheme...).
  bool isNetworkError() const { return done_ && networkError_; }
  // The server answered with a status of 400 or more.
  bool isHttpError() const { return done_ && !networkError_ && status_ >= 400; }
  long responseCode() const { return status_; }
  // What went wrong, for the log; empty on success.
  const std::string& error() const { return error_; }
  const std::vector<std::uint8_t>& data() const { return data_; }

 private:
  struct Handles;
  std::unique_ptr<Handles> handles_;
  std::vector<std::uint8_t> data_;
  std::string error_;
  long status_ = 0;
  bool done_ = false;
  bool networkError_ = false;
};

}  // namespace game::storage
