/*
 * Checks the WAV reader by building files in memory and comparing what comes out. A WavSpec holds
 * the format fields and sample bytes, MakeWav lays them out as RIFF chunks, and Decode passes them
 * to AudioClip::FromWav, which gives a clip or a reason in err. The last two tests go through
 * AudioClip::Load with files on disk instead, and so also cover its log messages and the sharing
 * of clips.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/application.h"
#include "engine/audio/audio_clip.h"
#include "engine/log.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

void Put16(Bytes& b, unsigned v) {
  b.push_back(v & 0xFF);
  b.push_back((v >> 8) & 0xFF);
}
void Put32(Bytes& b, unsigned v) {
  Put16(b, v & 0xFFFF);
  Put16(b, v >> 16);
}
// Copies exactly four characters and no terminator, so a shorter tag needs padding: "fmt " ends in
// a space.
void Tag(Bytes& b, const char* t) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(t[i]));
}

// The defaults describe 16-bit mono PCM at 8000 Hz. An override of -1 means the field is computed;
// zero or more is written as it stands, even when it contradicts the samples.
struct WavSpec {
  unsigned tag = 1, channels = 1, rate = 8000, bits = 16;
  Bytes pcm;
  bool extensible = false;
  Bytes extraChunkBeforeData;  // an unknown chunk of odd size, padded
  long dataSizeOverride = -1;
  long blockAlignOverride = -1;
};

// Without the optional parts the layout is fixed: 12 bytes of RIFF header, 8 of chunk header, 16
// of format, then the data chunk at byte 36. The refusal test cuts files at such offsets, so the
// two must change together.
Bytes MakeWav(const WavSpec& s) {
  Bytes b;
  Tag(b, "RIFF");
  Put32(b, 0);
  Tag(b, "WAVE");
  Tag(b, "fmt ");
  Put32(b, s.extensible ? 40 : 16);
  Put16(b, s.extensible ? 0xFFFE : s.tag);
  Put16(b, s.channels);
  Put32(b, s.rate);
  unsigned align = s.blockAlignOverride >= 0 ? static_cast<unsigned>(s.blockAlignOverride) : s.channels * s.bits / 8;
  Put32(b, s.rate * align);
  Put16(b, align);
  Put16(b, s.bits);
  if (s.extensible) {
    Put16(b, 22);
    Put16(b, s.bits);
    Put32(b, 0);
    Put16(b, s.tag);  // the GUID's leading format tag, then its fixed tail
    const std::uint8_t tail[14] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};
    b.insert(b.end(), tail, tail + 14);
  }
  if (!s.extraChunkBeforeData.empty()) {
    Tag(b, "LIST");
    Put32(b, static_cast<unsigned>(s.extraChunkBeforeData.size()));
    b.insert(b.end(), s.extraChunkBeforeData.begin(), s.extraChunkBeforeData.end());
    // Chunks start on even offsets, and the pad byte is not counted in the size: three bytes are
    // written as size 3 but take up four.
    if (s.extraChunkBeforeData.size() & 1) b.push_back(0);
  }
  Tag(b, "data");
  Put32(b, s.dataSizeOverride >= 0 ? static_cast<unsigned>(s.dataSizeOverride) : static_cast<unsigned>(s.pcm.size()));
  b.insert(b.end(), s.pcm.begin(), s.pcm.end());
  // The RIFF size leaves out its own tag and size field: a file of 48 bytes, holding two 16-bit
  // samples, stores 40.
  unsigned riff = static_cast<unsigned>(b.size() - 8);
  std::memcpy(&b[4], &riff, 4);
  return b;
}

Bytes Pcm16(std::initializer_list<int> v) {
  Bytes b;
  // Conversion to unsigned keeps the two's complement bits: -16384 becomes 0xC000 and is stored as
  // 00 C0.
  for (int x : v) Put16(b, static_cast<unsigned>(x) & 0xFFFF);
  return b;
}

engine::AudioClipPtr Decode(const Bytes& b, std::string& err) {
  return engine::AudioClip::FromWav("t.wav", b.data(), b.size(), err);
}

TEST(WavDecoder, DecodesEverySupportedEncodingToTheSameValues) {
  // Each encoding of the samples 0, +half, -half, -full must decode to the same floats.
  struct Case {
    const char* what;
    WavSpec format;
  };
  WavSpec s16;
  s16.pcm = Pcm16({0, 16384, -16384, -32768});
  WavSpec s8;
  s8.bits = 8;
  // Eight-bit WAV samples are unsigned with silence at 128: (192 - 128) / 128 = 0.5, and 0 gives
  // -1.
  s8.pcm = {128, 192, 64, 0};
  WavSpec s24;
  s24.bits = 24;
  // Three bytes a sample, low byte first: 00 00 40 is 0x400000, half of the full scale 0x800000.
  s24.pcm = {0, 0, 0, 0, 0, 0x40, 0, 0, 0xC0, 0, 0, 0x80};
  WavSpec s32;
  s32.bits = 32;
  for (unsigned v : {0u, 0x40000000u, 0xC0000000u, 0x80000000u}) Put32(s32.pcm, v);
  WavSpec f32;
  f32.tag = 3;
  f32.bits = 32;
  for (float v : {0.0f, 0.5f, -0.5f, -1.0f}) {
    unsigned u;
    std::memcpy(&u, &v, 4);
    Put32(f32.pcm, u);
  }
  WavSpec ext = s16;
  ext.extensible = true;
  WavSpec padded = s16;
  // Three bytes force a pad byte; a reader that skipped only the stated size would look for the
  // data chunk one byte early.
  padded.extraChunkBeforeData = {'a', 'b', 'c'};
  for (const Case& c : {Case{"16-bit", s16}, Case{"8-bit", s8}, Case{"24-bit", s24}, Case{"32-bit", s32},
                        Case{"float", f32}, Case{"extensible", ext}, Case{"odd chunk first", padded}}) {
    std::string err;
    auto clip = Decode(MakeWav(c.format), err);
    ASSERT_TRUE(clip) << c.what << ": " << err;
    ASSERT_EQ(clip->samples(), 4) << c.what;
    const auto& d = clip->data();
    EXPECT_FLOAT_EQ(d[0], 0.0f) << c.what;
    EXPECT_FLOAT_EQ(d[1], 0.5f) << c.what;
    EXPECT_FLOAT_EQ(d[2], -0.5f) << c.what;
    EXPECT_FLOAT_EQ(d[3], -1.0f) << c.what;
    EXPECT_FLOAT_EQ(clip->length(), 4.0f / 8000.0f) << c.what;
  }
}

TEST(WavDecoder, StereoKeepsFramesAndAShortDataSizeIsRead) {
  WavSpec st;
  st.channels = 2;
  st.rate = 22050;
  // Ten bytes at four a frame make two whole frames; the 3000 has no partner and is dropped.
  st.pcm = Pcm16({1000, -1000, 2000, -2000, 3000});  // a torn last frame
  std::string err;
  auto clip = Decode(MakeWav(st), err);
  ASSERT_TRUE(clip) << err;
  EXPECT_EQ(clip->channels(), 2);
  EXPECT_EQ(clip->samples(), 2);
  EXPECT_EQ(clip->frequency(), 22050);

  // A writer that never patched the data size leaves a huge one: read what the file holds.
  WavSpec big;
  big.pcm = Pcm16({1, 2, 3});
  big.dataSizeOverride = 0x7FFFFFF0;
  clip = Decode(MakeWav(big), err);
  ASSERT_TRUE(clip) << err;
  EXPECT_EQ(clip->samples(), 3);
}

TEST(WavDecoder, RefusesMalformedAndUnsupportedFilesWithAReason) {
  // Edits start from a valid two-sample file, so the reason reported must come from what the edit
  // changed.
  auto with = [](auto edit) {
    WavSpec s;
    s.pcm = Pcm16({1, 2});
    edit(s);
    return MakeWav(s);
  };
  Bytes good = with([](WavSpec&) {});
  Bytes noData(good.begin(), good.begin() + 36);
  // Byte 24 leaves 4 of the 16 format bytes that the chunk header promises.
  Bytes truncatedFmt(good.begin(), good.begin() + 24);
  Bytes notRiff = good;
  notRiff[0] = 'X';
  struct Case {
    const char* what;
    Bytes bytes;
    const char* reason;
  };
  const Case cases[] = {
      {"empty", {}, "not a WAV"},
      {"not RIFF", notRiff, "not a WAV"},
      {"truncated format", truncatedFmt, "format chunk is truncated"},
      {"no data", noData, "no data chunk"},
      {"ADPCM", with([](WavSpec& s) { s.tag = 2; }), "unsupported encoding 2"},
      {"12-bit", with([](WavSpec& s) { s.bits = 12; }), "unsupported sample size"},
      {"64-bit float", with([](WavSpec& s) {
         s.tag = 3;
         s.bits = 64;
       }),
       "unsupported sample size"},
      {"no channels", with([](WavSpec& s) { s.channels = 0; }), "channel count 0"},
      {"six channels", with([](WavSpec& s) { s.channels = 6; }), "channel count 6"},
      {"zero rate", with([](WavSpec& s) { s.rate = 0; }), "sample rate"},
      {"bad block size", with([](WavSpec& s) { s.blockAlignOverride = 7; }), "block size"},
  };
  for (const Case& c : cases) {
    std::string err;
    EXPECT_FALSE(Decode(c.bytes, err)) << c.what;
    EXPECT_NE(err.find(c.reason), std::string::npos) << c.what << ": " << err;
  }
}

TEST(WavDecoder, LoadingAMissingOrBrokenFileLogsAndGivesNoClip) {
  auto dir = std::filesystem::temp_directory_path() / "ry_audio_wav_test";
  std::filesystem::create_directories(dir);
  std::string broken = (dir / "broken.wav").string();
  {
    std::FILE* f = std::fopen(broken.c_str(), "wb");
    // A full 12-byte header and then four bytes, too few for another 8-byte chunk header, so no
    // format chunk can turn up.
    std::fputs("RIFFxxxxWAVEjunk", f);
    std::fclose(f);
  }
  engine::Log::Clear();
  EXPECT_FALSE(engine::AudioClip::Load((dir / "missing.wav").string()));
  EXPECT_TRUE(engine::Log::Contains("missing.wav' could not be opened"));
  EXPECT_FALSE(engine::AudioClip::Load(broken));
  EXPECT_TRUE(engine::Log::Contains("broken.wav' could not be read: no format chunk"));
  std::filesystem::remove_all(dir);
}

TEST(WavDecoder, TheGamesSoundsLoadWithTheirLengths) {
  struct Expect {
    const char* path;
    float minSeconds, maxSeconds;
  };
  const Expect files[] = {
      {"audio/sfx/spawned.wav", 0.1f, 0.6f},
      {"audio/sfx/ragdoll_hit.wav", 0.1f, 0.6f},
      {"audio/sfx/ak47.wav", 0.1f, 0.8f},
      {"audio/sfx/sniper.wav", 0.4f, 2.0f},
      {"audio/sfx/shotgun.wav", 0.2f, 1.2f},
      {"audio/sfx/pistol.wav", 0.1f, 0.6f},
      {"audio/sfx/bow.wav", 0.1f, 0.8f},
      {"audio/sfx/robot_hit.wav", 0.1f, 1.0f},
      {"audio/sfx/spawned_ragdoll.wav", 0.1f, 0.8f},
      {"audio/sfx/spawned_robot.wav", 0.1f, 0.8f},
      {"audio/sfx/click.wav", 0.01f, 0.2f},
      {"audio/music/login.wav", 30.0f, 60.0f},
      {"audio/music/main.wav", 30.0f, 60.0f},
  };
  for (const Expect& e : files) {
    auto clip = engine::AudioClip::Load(e.path);
    ASSERT_TRUE(clip) << e.path;
    EXPECT_GE(clip->length(), e.minSeconds) << e.path;
    EXPECT_LE(clip->length(), e.maxSeconds) << e.path;
    // Compares pointers, not samples; clip still holds the first load here, so that object is
    // alive to be shared.
    EXPECT_EQ(clip, engine::AudioClip::Load(e.path)) << "a second load shares the clip";
  }
}

}  // namespace
