#include "storage/Base64.h"

#include <openssl/evp.h>

#include <array>

#include "storage/StorageError.h"

namespace game::storage {
namespace {

// Value of a Base64 character, -1 for anything outside the alphabet ('=' included).
constexpr std::array<signed char, 256> MakeTable() {
  std::array<signed char, 256> t{};
  for (auto& v : t) v = -1;
  constexpr std::string_view alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  for (std::size_t i = 0; i < alphabet.size(); ++i)
    t[static_cast<unsigned char>(alphabet[i])] = static_cast<signed char>(i);
  return t;
}
constexpr std::array<signed char, 256> kTable = MakeTable();

}  // namespace

std::string EncodeBase64(std::span<const unsigned char> bytes) {
  std::string out(4 * ((bytes.size() + 2) / 3), '\0');
  if (bytes.empty()) return out;
  // EVP_EncodeBlock writes no line breaks (unlike the EVP_Encode* stream API) plus a final NUL.
  std::string buffer(out.size() + 1, '\0');
  int n =
      EVP_EncodeBlock(reinterpret_cast<unsigned char*>(buffer.data()), bytes.data(), static_cast<int>(bytes.size()));
  buffer.resize(static_cast<std::size_t>(n));
  return buffer;
}

std::string EncodeBase64(std::string_view bytes) {
  return EncodeBase64(std::span(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()));
}

std::vector<unsigned char> DecodeBase64(std::string_view input) {
  // White space is ignored, as common decoders do: an editor's trailing newline, a CRLF or a
  // wrapped line must not make a stored record unreadable.
  std::string compact;
  compact.reserve(input.size());
  for (char c : input)
    if (c != ' ' && c != '\t' && c != '\n' && c != '\r' && c != '\v' && c != '\f') compact += c;
  const std::string_view text = compact;
  if (text.size() % 4 != 0) throw StorageError("Invalid Base64 text: its length is not a multiple of 4");
  std::size_t padding = 0;
  if (!text.empty() && text.back() == '=') padding = text.size() >= 2 && text[text.size() - 2] == '=' ? 2 : 1;
  const std::size_t body = text.size() - padding;
  for (std::size_t i = 0; i < body; ++i)
    if (kTable[static_cast<unsigned char>(text[i])] < 0)
      throw StorageError("Invalid Base64 text: a character outside the alphabet");
  if (padding > 0) {
    // The bits after the last whole byte must be zero, or two texts would give the same bytes.
    // Already checked to be in the alphabet, so the value is 0..63.
    const unsigned last = static_cast<unsigned char>(kTable[static_cast<unsigned char>(text[body - 1])]);
    const unsigned unusedMask = padding == 1 ? 0x03 : 0x0F;
    if ((last & unusedMask) != 0) throw StorageError("Invalid Base64 text: non-zero bits in the padding");
  }
  std::vector<unsigned char> out;
  if (text.empty()) return out;
  out.resize(text.size() / 4 * 3);
  int n =
      EVP_DecodeBlock(out.data(), reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
  if (n < 0) throw StorageError("Invalid Base64 text");
  // EVP_DecodeBlock counts the padding as zero bytes.
  out.resize(static_cast<std::size_t>(n) - padding);
  return out;
}

}  // namespace game::storage
