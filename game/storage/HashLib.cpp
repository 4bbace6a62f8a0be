/*
 * Encodes, hashes and enciphers text by combining the storage codecs with OpenSSL's MD5. The
 * pass-phrase is used in two ways: its digest becomes the cipher key, and the text itself is put
 * before a logical name to form a hashed file name. Changing it therefore changes both the names
 * looked for and the key, so files stored earlier are no longer found.
 */
#include "storage/HashLib.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <array>
#include <cctype>

#include "storage/Base64.h"
#include "storage/OptimizeComponent.h"
#include "storage/StorageError.h"
#include "storage/TripleDes.h"

#ifndef RY_STORAGE_PASSPHRASE
#error "The storage pass-phrase is a build setting: configure with -DRY_STORAGE_PASSPHRASE=..."
#endif

namespace game {

namespace {

constexpr std::string_view _stringEnCode = RY_STORAGE_PASSPHRASE;
static_assert(_stringEnCode.size() == 25, "the storage pass-phrase has 25 characters");

using Digest = std::array<unsigned char, 16>;

Digest Md5(std::string_view text) {
  Digest d{};
  unsigned int n = 0;
  // EVP_Digest returns 1 on success and writes the digest length to n; a length other than 16
  // would not match the array.
  if (EVP_Digest(text.data(), text.size(), d.data(), &n, EVP_md5(), nullptr) != 1 || n != d.size())
    throw StorageError("MD5 is not available");
  return d;
}

// The key lives only for one transform and is wiped after it.
class CipherKey {
 public:
  CipherKey() : key_(Md5(_stringEnCode)) {}
  // A plain memset on a dying object may be optimised away; OPENSSL_cleanse is not.
  ~CipherKey() { OPENSSL_cleanse(key_.data(), key_.size()); }
  // A copy would be a second set of key bytes, so the key is lent out by reference through get()
  // instead.
  CipherKey(const CipherKey&) = delete;
  CipherKey& operator=(const CipherKey&) = delete;
  const storage::TripleDesKey& get() const { return key_; }

 private:
  storage::TripleDesKey key_;
};

std::span<const unsigned char> Bytes(std::string_view s) {
  return {reinterpret_cast<const unsigned char*>(s.data()), s.size()};
}

}  // namespace

std::string HashLib::Base64Encode(std::string_view plainText) { return storage::EncodeBase64(plainText); }

std::string HashLib::Base64Decode(std::string_view base64EncodedData) {
  std::vector<unsigned char> bytes = storage::DecodeBase64(base64EncodedData);
  return {bytes.begin(), bytes.end()};
}

std::string HashLib::GetHashString(std::string_view plainText) { return BytesToString(Md5(plainText)); }

std::string HashLib::BytesToString(std::span<const unsigned char> bytes) {
  std::string out;
  // A byte takes at most three digits, so the loop stays within this reserve. The bytes 7, 0 and
  // 255 give 70255.
  out.reserve(bytes.size() * 3);
  for (unsigned char b : bytes) out += std::to_string(b);
  return out;
}

std::string HashLib::GetHashStringAndDeviceID(std::string_view plainText) {
  std::string joined = OptimizeComponent::GetStringOptimize(_stringEnCode, plainText);
  std::string hash = GetHashString(joined);
  OPENSSL_cleanse(joined.data(), joined.size());
  return hash;
}

std::string HashLib::EncryptAndDeviceID(std::string_view text) {
  CipherKey key;
  return storage::EncodeBase64(storage::EncryptTripleDes(Bytes(text), key.get()));
}

// Undoes EncryptAndDeviceID from the outside in: Base64 first, then the cipher. Malformed Base64
// throws before a key is made.
std::string HashLib::DecryptAndDeviceID(std::string_view cipher) {
  std::vector<unsigned char> bytes = storage::DecodeBase64(cipher);
  CipherKey key;
  std::vector<unsigned char> plain = storage::DecryptTripleDes(bytes, key.get());
  return {plain.begin(), plain.end()};
}

bool HashLib::VerifyMd5Hash(std::string_view input, std::string_view hash) {
  std::string own = GetHashString(input);
  // Equal lengths keep hash[i] in bounds in the loop.
  if (own.size() != hash.size()) return false;
  for (std::size_t i = 0; i < own.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(own[i])) != std::tolower(static_cast<unsigned char>(hash[i])))
      return false;
  return true;
}

}  // namespace game
