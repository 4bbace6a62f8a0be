/*
 * Pins down the exact output of the text coding, hashing and enciphering that stored files are
 * built from, and of the string joining helpers. Base64 is compared with known vectors and must
 * refuse loose input, hashes are compared as decimal text, and the cipher is checked by round
 * trips, output sizes and damaged input. The cipher tests use the Base64 functions to open and
 * rebuild cipher text, so a Base64 failure shows up there as well.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "storage/HashLib.h"
#include "storage/OptimizeComponent.h"
#include "storage/StorageError.h"

namespace game {
namespace {

struct Base64Case {
  std::string plain;
  std::string encoded;
};

TEST(HashLib, Base64MatchesTheStandardVectorsBothWays) {
  // RFC 4648, section 10.
  const std::vector<Base64Case> cases = {{"", ""},
                                         {"f", "Zg=="},
                                         {"fo", "Zm8="},
                                         {"foo", "Zm9v"},
                                         {"foob", "Zm9vYg=="},
                                         {"fooba", "Zm9vYmE="},
                                         {"foobar", "Zm9vYmFy"},
                                         {std::string("\0\xff", 2), "AP8="}};
  for (const auto& c : cases) {
    EXPECT_EQ(HashLib::Base64Encode(c.plain), c.encoded);
    EXPECT_EQ(HashLib::Base64Decode(c.encoded), c.plain) << c.encoded;
  }
}

TEST(HashLib, Base64DecodeRejectsEverythingButStrictBase64) {
  // For the bits left over: "Zg==" carries 011001 100000, which is the byte 01100110 and four zero
  // bits, while "Zh==" ends in 0001. Accepting both would give one byte two encoded forms.
  const std::vector<std::string> bad = {
      "Zg=",       // length not a multiple of 4
      "Zg",        // padding missing
      "Z===",      // too much padding
      "====",      // padding only
      "Zg==Zg==",  // padding inside
      "Zm-v",      // URL alphabet
      "Zh==",      // non-zero bits after the last byte
      "Zm9=",
  };
  for (const auto& text : bad) EXPECT_THROW(HashLib::Base64Decode(text), StorageError) << text;
}

// A stored file touched by an editor or copied between systems keeps reading.
TEST(HashLib, Base64DecodeSkipsWhiteSpace) {
  const std::vector<Base64Case> cases = {{"foo", "Zm9v\n"},
                                         {"foo", " Zm9v"},
                                         {"foo", "Zm9v\r\n"},
                                         {"foo", "Zm\n9v"},
                                         {"", "\n"},
                                         {"foobar", "Zm9v\tYmFy\n"},
                                         {"foobar", "Zm9v\r\nYmFy\r\n"},
                                         {"fo", "Zm8=\n"}};
  for (const auto& c : cases) EXPECT_EQ(HashLib::Base64Decode(c.encoded), c.plain) << c.encoded;
  EXPECT_THROW(HashLib::Base64Decode("Zm9\nv="), StorageError);  // white space does not make up the length
}

TEST(HashLib, HashTextIsTheDigestInDecimalBytes) {
  // MD5("") = d4 1d 8c d9 8f 00 b2 04 e9 80 09 98 ec f8 42 7e.
  EXPECT_EQ(HashLib::GetHashString(""), "2122914021714301784233128915223624866126");
  // The digest begins with the bytes 0c c1 75 b9, written as 12, 193, 117 and 185 with nothing
  // between them.
  EXPECT_EQ(HashLib::GetHashString("a"), "12193117185192241182168491951532261051193897");
  const std::vector<std::string> inputs = {
      "", "a", "sound.data", "player.data", std::string(1000, 'x'), std::string("\0\x01\xfe", 3)};
  for (const auto& in : inputs) {
    std::string h = HashLib::GetHashString(in);
    // Sixteen digest bytes of one to three digits each give 16 to 48 characters, so the length
    // varies with the input.
    EXPECT_GE(h.size(), 16u);
    EXPECT_LE(h.size(), 48u);
    EXPECT_EQ(h.find_first_not_of("0123456789"), std::string::npos) << h;
    EXPECT_TRUE(HashLib::VerifyMd5Hash(in, h));
  }
  EXPECT_FALSE(HashLib::VerifyMd5Hash("a", HashLib::GetHashString("b")));
  EXPECT_FALSE(HashLib::VerifyMd5Hash("a", ""));
  // Bytes are written without leading zeros or separators, so 0, 7, 10, 255 run together as
  // 0710255. Such a text can be compared with another but not split back into bytes.
  const unsigned char bytes[] = {0, 7, 10, 255};
  EXPECT_EQ(HashLib::BytesToString(bytes), "0710255");
}

TEST(HashLib, KeyedHashTextDependsOnThePassPhraseNotOnlyTheName) {
  std::string keyed = HashLib::GetHashStringAndDeviceID("sound.data");
  EXPECT_NE(keyed, HashLib::GetHashString("sound.data"));
  // The value must be the same on each call: the store names its files with it, and a changed name
  // would leave an earlier save unfound.
  EXPECT_EQ(keyed, HashLib::GetHashStringAndDeviceID("sound.data"));
  EXPECT_NE(keyed, HashLib::GetHashStringAndDeviceID("player.data"));
  EXPECT_EQ(keyed.find_first_not_of("0123456789"), std::string::npos);
}

TEST(HashLib, EmptyTextEnciphersToOneBlockOfPadding) {
  std::string cipher = HashLib::EncryptAndDeviceID("");
  // Even empty text gets a full 8-byte block of padding, and Base64 turns 8 bytes into three
  // groups of four characters.
  EXPECT_EQ(cipher.size(), 12u);
  EXPECT_EQ(HashLib::Base64Decode(cipher).size(), 8u);
  EXPECT_EQ(HashLib::DecryptAndDeviceID(cipher), "");
}

TEST(HashLib, CipherRoundTripsAndPadsToWholeBlocks) {
  for (std::size_t n : {1u, 7u, 8u, 9u, 16u, 100u}) {
    std::string text(n, 'q');
    std::string cipher = HashLib::EncryptAndDeviceID(text);
    // Padding is always added: 7 bytes fill up to 8, while 8 bytes grow to 16 because a whole
    // block of padding follows them.
    EXPECT_EQ(HashLib::Base64Decode(cipher).size(), (n / 8 + 1) * 8);
    EXPECT_EQ(HashLib::DecryptAndDeviceID(cipher), text);
  }
}

TEST(HashLib, DecipherRejectsMalformedInput) {
  // Enciphered empty text is a single block that holds nothing but padding, which makes it easy to
  // cut short, extend or spoil below.
  std::string oneBlock = HashLib::Base64Decode(HashLib::EncryptAndDeviceID(""));
  std::string wrongPadding = oneBlock;
  wrongPadding[3] = static_cast<char>(wrongPadding[3] ^ 0x40);  // garbles the whole padding block
  // The last three cases are valid Base64, so the refusal has to come from a later step: 7 and 12
  // bytes are not whole blocks of 8, and the spoiled block has the right size but no valid
  // padding.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"empty", ""},
      {"not Base64", "this is not a cipher!"},
      {"short of a block", HashLib::Base64Encode(oneBlock.substr(0, 7))},
      {"block and a half", HashLib::Base64Encode(oneBlock + oneBlock.substr(0, 4))},
      {"wrong padding", HashLib::Base64Encode(wrongPadding)},
  };
  for (const auto& [what, cipher] : cases) EXPECT_THROW(HashLib::DecryptAndDeviceID(cipher), StorageError) << what;
}

TEST(OptimizeComponent, JoinsPiecesOfAnyKind) {
  // A char is joined as a character, not as its number, and a bool as a word. The pieces get no
  // separator, so -3 and 2.5 meet as -32.5.
  EXPECT_EQ(OptimizeComponent::GetStringOptimize("path", '/', 42, -3, 2.5, true), "path/42-32.5true");
  EXPECT_EQ(OptimizeComponent::GetStringOptimize(std::vector<std::string>{"a", "", "bc"}), "abc");
  EXPECT_EQ(OptimizeComponent::GetStringOptimize(std::vector<std::string>{}), "");
  // Each call starts from an empty builder.
  std::string first = OptimizeComponent::GetStringOptimize("one");
  EXPECT_EQ(OptimizeComponent::GetStringOptimize("two"), "two");
  // The earlier result must keep its text after another call, so it may not refer to a buffer that
  // the next call reuses.
  EXPECT_EQ(first, "one");
  // AddStringOptimize puts a comma and a space between its two texts; AddString joins them
  // directly.
  EXPECT_EQ(OptimizeComponent::AddStringOptimize("a", "b"), "a, b");
  EXPECT_EQ(OptimizeComponent::AddString("a", "b"), "ab");
}

}  // namespace
}  // namespace game
