// The cipher layer: any cipher text either deciphers under the store's key or is refused with
// a StorageError (length, padding). What deciphers enciphers back to the same bytes (ECB with
// PKCS#7 is deterministic), and every plain text survives a round trip.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "storage/Base64.h"
#include "storage/HashLib.h"
#include "storage/StorageError.h"

namespace storage = game::storage;
using game::HashLib;
using game::StorageError;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::string cipher = storage::EncodeBase64(bytes);
  try {
    std::string plain = HashLib::DecryptAndDeviceID(cipher);
    if (HashLib::EncryptAndDeviceID(plain) != cipher) __builtin_trap();
  } catch (const StorageError&) {
  }
  if (HashLib::DecryptAndDeviceID(HashLib::EncryptAndDeviceID(bytes)) != bytes) __builtin_trap();
  return 0;
}
