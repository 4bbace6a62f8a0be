#pragma once
// Lays out and rasterises text with SDL_ttf: per character the Latin font when it has the
// glyph, else the fallback; words wrap at spaces, Chinese and Japanese between any two
// characters; lines are aligned within the widest. The bitmap is white with coverage in alpha.
#include <cstdint>
#include <string>
#include <vector>

namespace engine::ui_detail {

enum class HAlign { Left, Center, Right };

struct TextStyle {
  int pixelSize = 16;
  bool bold = false;
  float lineSpacing = 1;
  int wrapWidth = 0;  // pixels; 0: no wrapping
  HAlign align = HAlign::Left;
};

struct TextBitmap {
  int width = 0, height = 0;
  std::vector<std::uint8_t> alpha;  // top row first
  int lines = 0;
};

// Measures (bitmap null) or draws the text. False when no font is available.
bool LayoutText(const std::string& utf8, const TextStyle& style, int& width, int& height, TextBitmap* bitmap);

// Code points of UTF-8 text; malformed bytes become U+FFFD.
std::vector<char32_t> DecodeUtf8(const std::string& s);

}  // namespace engine::ui_detail
