#pragma once
// The one error type the storage layer throws. The cipher and Base64 helpers let it reach
// their caller; the runtime store catches it and falls back to the default record.
// Messages never carry key material or the pass-phrase: they are logged as they stand.
#include <stdexcept>
#include <string>

namespace game {

class StorageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace game
