#pragma once
// Standard Base64 (RFC 4648 alphabet, "=" padding, no line breaks) over bytes.
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace game::storage {

std::string EncodeBase64(std::span<const unsigned char> bytes);
std::string EncodeBase64(std::string_view bytes);

// White space (blanks, tabs, line breaks) is skipped anywhere. The rest is strict: its length
// is a multiple of four, padding only at the end, and the unused bits of the last character
// are zero, so every accepted text is the one EncodeBase64 gives for its bytes once its white
// space is removed. Throws StorageError otherwise.
std::vector<unsigned char> DecodeBase64(std::string_view text);

}  // namespace game::storage
