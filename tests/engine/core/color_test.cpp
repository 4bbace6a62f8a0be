#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/math.h"

namespace {

using engine::Color;
using engine::Color32;

std::uint8_t ByLround(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

// Painted pixels and vertex colours are bytes of these: a byte off changes what is drawn and
// the painted textures' hashes.
TEST(Color32, FromRoundsEveryChannelAsLroundDoes) {
  // Every float near each byte's half-way points (where rounding is decided), and a sweep.
  auto same = [](float v) { return Color32::From({v, v, v, v}).r == ByLround(v); };
  for (int k = 0; k < 256; ++k) {
    float v = (static_cast<float>(k) + 0.5f) / 255.0f;
    for (int i = 0; i < 300; ++i) v = std::nextafter(v, 0.0f);
    for (int i = 0; i < 600; ++i, v = std::nextafter(v, 2.0f)) ASSERT_TRUE(same(v)) << v;
  }
  for (float v = -0.01f; v <= 1.01f; v += 1e-6f) ASSERT_TRUE(same(v)) << v;
  struct Case {
    float in;
    std::uint8_t out;
  };
  const Case cases[] = {{0.5f / 255.0f, 1},
                        {std::nextafter(0.5f / 255.0f, 0.0f), 0},
                        {254.5f / 255.0f, 255},
                        {-3.0f, 0},
                        {7.0f, 255},
                        {std::numeric_limits<float>::infinity(), 255},
                        {-std::numeric_limits<float>::infinity(), 0},
                        {std::numeric_limits<float>::quiet_NaN(), 0}};
  for (const Case& k : cases) {
    const Color32 c = Color32::From({k.in, 0, 1, k.in});
    EXPECT_EQ(c.r, k.out) << k.in;
    EXPECT_EQ(c.a, k.out) << k.in;
    EXPECT_EQ(c.g, 0);
    EXPECT_EQ(c.b, 255);
  }
}

}  // namespace
