#pragma once
// Text encoding, hash texts and the cipher of the stored files.
//
// Stored file form, from the record outwards: the record's JSON text; its Base64; that text
// enciphered with two-key Triple DES (ECB, PKCS#7) under MD5(pass-phrase); the Base64 of the
// cipher text. The pass-phrase is a setting of the build (RY_STORAGE_PASSPHRASE), the same
// for every build that must read another's files. It, its digest and the key bytes never
// leave this class: no result, message or log line carries them.
//
// "DeviceID" in two names is historical: no device identifier enters any value here.
#include <span>
#include <string>
#include <string_view>

namespace game {

class HashLib {
 public:
  // Base64 of the bytes of `plainText` (standard alphabet, "=" padding, no line breaks).
  static std::string Base64Encode(std::string_view plainText);
  // The bytes that `base64EncodedData` encodes. Throws StorageError when it is not strict
  // Base64.
  static std::string Base64Decode(std::string_view base64EncodedData);

  // The MD5 digest of `plainText`, each of its 16 bytes in unsigned decimal without leading
  // zeros or separators: 16 to 48 decimal digits. Not hexadecimal.
  static std::string GetHashString(std::string_view plainText);
  // Each byte in unsigned decimal, concatenated.
  static std::string BytesToString(std::span<const unsigned char> bytes);
  // The hash text of the pass-phrase immediately followed by `plainText`; names stored files.
  static std::string GetHashStringAndDeviceID(std::string_view plainText);

  // Base64 of the cipher text of `text`.
  static std::string EncryptAndDeviceID(std::string_view text);
  // The inverse. Throws StorageError for malformed Base64, a length that is not a whole
  // number of blocks, or wrong padding.
  static std::string DecryptAndDeviceID(std::string_view cipher);

  // `GetHashString(input)` equals `hash`, ignoring the case of letters.
  static bool VerifyMd5Hash(std::string_view input, std::string_view hash);
};

}  // namespace game
