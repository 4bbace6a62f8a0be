/*
 * Enciphers and deciphers whole buffers through OpenSSL. Both public functions call Run and differ
 * only in its direction flag. Each call makes its own context, so no state passes from one to the
 * next, and a failure leaves as a StorageError.
 */
#include "storage/TripleDes.h"

#include <openssl/err.h>
#include <openssl/evp.h>

#include <memory>

#include "storage/StorageError.h"

namespace game::storage {
namespace {

constexpr std::size_t kBlock = 8;

// Frees the context on each way out of Run, throws included.
struct CtxFree {
  void operator()(EVP_CIPHER_CTX* c) const { EVP_CIPHER_CTX_free(c); }
};

std::vector<unsigned char> Run(std::span<const unsigned char> in, const TripleDesKey& key, bool encrypt) {
  std::unique_ptr<EVP_CIPHER_CTX, CtxFree> ctx(EVP_CIPHER_CTX_new());
  // The failure texts are fixed: OpenSSL's error queue is cleared, not passed on, so nothing
  // about the key can reach a log line.
  auto fail = [](const char* what) {
    ERR_clear_error();
    return StorageError(what);
  };
  if (!ctx) throw fail("Triple DES: no cipher context");
  // EVP_des_ede_ecb is the two-key variant; padding is PKCS#7 by default.
  if (EVP_CipherInit_ex(ctx.get(), EVP_des_ede_ecb(), nullptr, key.data(), nullptr, encrypt ? 1 : 0) != 1)
    throw fail("Triple DES: the cipher could not be set up");
  EVP_CIPHER_CTX_set_padding(ctx.get(), 1);
  if (!encrypt && in.size() % kBlock != 0)
    throw fail("Triple DES: the cipher text is not a whole number of 8-byte blocks");
  // Zero passes the block test above, but padding gives even an empty plain text one block.
  if (!encrypt && in.empty()) throw fail("Triple DES: the cipher text is empty");
  // Padding adds 1 to 8 bytes: 13 bytes become 16, and 16 become 24.
  std::vector<unsigned char> out(in.size() + kBlock);
  int n = 0;
  int total = 0;
  if (!in.empty() && EVP_CipherUpdate(ctx.get(), out.data(), &n, in.data(), static_cast<int>(in.size())) != 1)
    throw fail("Triple DES: the transform failed");
  total = n;
  // When deciphering, the last block is held back until this call, which checks and strips its
  // padding.
  if (EVP_CipherFinal_ex(ctx.get(), out.data() + total, &n) != 1)
    throw fail(encrypt ? "Triple DES: the transform failed" : "Triple DES: bad padding");
  total += n;
  out.resize(static_cast<std::size_t>(total));
  return out;
}

}  // namespace

std::vector<unsigned char> EncryptTripleDes(std::span<const unsigned char> plain, const TripleDesKey& key) {
  return Run(plain, key, true);
}

std::vector<unsigned char> DecryptTripleDes(std::span<const unsigned char> cipher, const TripleDesKey& key) {
  return Run(cipher, key, false);
}

}  // namespace game::storage
