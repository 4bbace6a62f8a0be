// WAV decoding. Files in the wild carry odd chunk orders, padding bytes, extensible headers
// and data sizes that overrun the file; all are read where the meaning is clear, and anything
// else is refused with a reason instead of guessed at.
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace engine {
namespace {

// The top byte is widened before the shift, since a value of 128 or more moved up 24 bits does not
// fit a signed int.
std::uint32_t U32(const std::uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (std::uint32_t(p[3]) << 24); }
std::uint16_t U16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }

constexpr std::uint16_t kPcm = 1;
constexpr std::uint16_t kFloat = 3;
constexpr std::uint16_t kExtensible = 0xFFFE;

struct Format {
  std::uint16_t tag = 0;
  int channels = 0;
  int rate = 0;
  int bits = 0;
  int blockAlign = 0;
};

// Turns one sample into a float, with integer formats scaled to -1 up to just below 1. It relies
// on FromWav having checked the tag and bit size.
float Decode(const std::uint8_t* p, const Format& f) {
  if (f.tag == kFloat) {
    float v;
    std::memcpy(&v, p, 4);
    // A NaN or infinity would spread through everything it is mixed with, so it becomes silence.
    return std::isfinite(v) ? v : 0.0f;
  }
  switch (f.bits) {
    case 8:
      // 8-bit samples are unsigned with silence at 128: 0 gives -1, 128 gives 0 and 255 gives
      // about 0.992.
      return static_cast<float>(static_cast<int>(p[0]) - 128) / 128.0f;
    case 16:
      return static_cast<float>(static_cast<std::int16_t>(U16(p))) / 32768.0f;
    case 24: {
      // The three bytes go into the top of the word so that the shift back down extends the sign:
      // 00 00 80 becomes 0x80000000, then -8388608, which scales to -1.
      std::int32_t v = static_cast<std::int32_t>((p[0] << 8) | (p[1] << 16) | (std::uint32_t(p[2]) << 24)) >> 8;
      return static_cast<float>(v) / 8388608.0f;
    }
    default:
      return static_cast<float>(static_cast<std::int32_t>(U32(p))) / 2147483648.0f;
  }
}

}  // namespace

// Returns null with the reason in error on a refusal. The chunk walk only gathers the format and
// the data's place; the format is checked afterwards, before any sample is read.
AudioClipPtr AudioClip::FromWav(std::string name, const std::uint8_t* data, std::size_t size, std::string& error) {
  error.clear();
  if (!data || size < 12 || std::memcmp(data, "RIFF", 4) != 0 || std::memcmp(data + 8, "WAVE", 4) != 0) {
    error = "not a WAV file (no RIFF/WAVE header)";
    return nullptr;
  }
  Format fmt;
  bool haveFmt = false;
  const std::uint8_t* pcm = nullptr;
  std::size_t pcmSize = 0;
  std::size_t pos = 12;
  // Eight bytes must remain for a chunk header, which also keeps the subtraction for avail from
  // wrapping below zero.
  while (pos + 8 <= size) {
    const std::uint8_t* chunk = data + pos;
    std::size_t len = U32(chunk + 4);
    std::size_t body = pos + 8;
    std::size_t avail = size - body;
    if (std::memcmp(chunk, "fmt ", 4) == 0) {
      if (len < 16 || len > avail) {
        error = "format chunk is truncated";
        return nullptr;
      }
      const std::uint8_t* f = data + body;
      fmt.tag = U16(f);
      fmt.channels = U16(f + 2);
      // A rate too large for int turns negative here and is refused by the range check below.
      fmt.rate = static_cast<int>(U32(f + 4));
      fmt.blockAlign = U16(f + 12);
      fmt.bits = U16(f + 14);
      if (fmt.tag == kExtensible) {
        if (len < 40) {
          error = "extensible format chunk is truncated";
          return nullptr;
        }
        fmt.tag = U16(f + 24);  // the sub-format GUID starts with the plain format tag
      }
      haveFmt = true;
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      pcm = data + body;
      pcmSize = len > avail ? avail : len;  // a writer that never patched the size: keep what is there
      // The walk ends at the data, so a format chunk placed after it is not found.
      break;
    }
    // Any other chunk that overruns the file leaves nothing to step to; the checks below then
    // report what is missing.
    if (len > avail) break;
    // A 5-byte body is followed by one padding byte, so the next header starts 6 bytes after the
    // body does.
    pos = body + len + (len & 1);  // chunks are padded to even sizes
  }
  if (!haveFmt) {
    error = "no format chunk before the data";
    return nullptr;
  }
  if (!pcm) {
    error = "no data chunk";
    return nullptr;
  }
  if (fmt.tag != kPcm && fmt.tag != kFloat) {
    error = "unsupported encoding " + std::to_string(fmt.tag) + " (only PCM and 32-bit float)";
    return nullptr;
  }
  bool bitsOk =
      fmt.tag == kFloat ? fmt.bits == 32 : (fmt.bits == 8 || fmt.bits == 16 || fmt.bits == 24 || fmt.bits == 32);
  if (!bitsOk) {
    error = "unsupported sample size of " + std::to_string(fmt.bits) + " bits";
    return nullptr;
  }
  if (fmt.channels < 1 || fmt.channels > 2) {
    error = "unsupported channel count " + std::to_string(fmt.channels) + " (only mono and stereo)";
    return nullptr;
  }
  if (fmt.rate < 1000 || fmt.rate > 384000) {
    error = "implausible sample rate " + std::to_string(fmt.rate);
    return nullptr;
  }
  int bytes = fmt.bits / 8;
  int frameBytes = bytes * fmt.channels;
  // Samples must be tightly packed, as the decoding loop steps by sample size alone: 16-bit stereo
  // needs a block of 4, 24-bit mono a block of 3.
  if (fmt.blockAlign != frameBytes) {
    error = "block size " + std::to_string(fmt.blockAlign) + " does not match the sample format";
    return nullptr;
  }
  // For example, 1003 bytes of 16-bit stereo make 250 frames, and the last 3 bytes are ignored.
  std::size_t frames = pcmSize / static_cast<std::size_t>(frameBytes);  // a torn last frame is dropped
  std::vector<float> samples(frames * fmt.channels);
  for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = Decode(pcm + i * bytes, fmt);
  return Create(std::move(name), fmt.channels, fmt.rate, std::move(samples));
}

}  // namespace engine
