// The outer layer of a stored file: its whole text is Base64 of the cipher text. Any input
// either decodes or is refused with a StorageError; what decodes is canonical (encoding the
// bytes again gives the very same text, less its white space), and every byte string survives
// a round trip.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "storage/Base64.h"
#include "storage/StorageError.h"

namespace storage = game::storage;
using game::StorageError;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    std::vector<unsigned char> bytes = storage::DecodeBase64(text);
    std::string compact;
    for (char c : text)
      if (c != ' ' && c != '\t' && c != '\n' && c != '\r' && c != '\v' && c != '\f') compact += c;
    if (storage::EncodeBase64(bytes) != compact) __builtin_trap();
  } catch (const StorageError&) {
  }
  std::string encoded = storage::EncodeBase64(text);
  std::vector<unsigned char> back = storage::DecodeBase64(encoded);
  if (std::string_view(reinterpret_cast<const char*>(back.data()), back.size()) != text) __builtin_trap();
  return 0;
}
