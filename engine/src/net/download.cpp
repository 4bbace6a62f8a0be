/*
 * Ends a download with its status and body; a 404 also sets "HTTP error 404".
 */
#include "engine/net/download.h"

namespace engine {

void Download::Answer(long status, std::vector<std::uint8_t> data) {
  done_ = true;
  status_ = status;
  data_ = std::move(data);
  if (status_ >= 400) error_ = "HTTP error " + std::to_string(status_);
}

}  // namespace engine
