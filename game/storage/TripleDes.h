#pragma once
// Two-key Triple DES (keying option 2: K1 = K3 = the first 8 key bytes, K2 = the last 8) in
// ECB mode with PKCS#7 padding to the 8-byte block. No initialisation vector.
#include <array>
#include <span>
#include <vector>

namespace game::storage {

using TripleDesKey = std::array<unsigned char, 16>;

std::vector<unsigned char> EncryptTripleDes(std::span<const unsigned char> plain, const TripleDesKey& key);
// Throws StorageError when the length is not a whole number of blocks or the padding is wrong.
std::vector<unsigned char> DecryptTripleDes(std::span<const unsigned char> cipher, const TripleDesKey& key);

}  // namespace game::storage
