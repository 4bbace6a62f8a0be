/*
 * Turns UTF-8 text into measured lines and, on request, an alpha bitmap. LayoutText decodes the
 * string to code points; a Layouter gives each one a face, splits them into index ranges and
 * measures runs of one face, and drawing walks the same ranges and runs. The fonts come from one
 * process-wide cache and are resized in place, so a layout has to fetch them before it measures.
 * MissingGlyphs uses the same cache and decoder to list what neither face can show.
 */
#include "text_layout.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <tuple>

#include "engine/log.h"
#include "engine/ui/fonts.h"

namespace engine::ui_detail {
namespace {

// The values index Layouter's two-element fonts_ and are part of the cache key, so they have to
// stay 0 and 1.
enum Face { kLatin = 0, kCjk = 1 };

// Open fonts by face and weight, for the life of the process, each set to the size asked for
// last. One font a face rather than one a size: a face of the Chinese and Japanese fallback
// holds a few hundred kilobytes, and auto-sized texts in six languages ask for many sizes. A
// font returned is good until the next call (every layout asks for its fonts first).
class FontCache {
 public:
  static FontCache& Get() {
    static FontCache c;
    return c;
  }
  ~FontCache() {
    // Fonts are closed before TTF_Quit, which must come last. A null entry is an open that failed.
    for (auto& [k, open] : fonts_)
      if (open.font) TTF_CloseFont(open.font);
    if (initialised_) TTF_Quit();
  }
  // Null when the library, the path, the open or the resize fails. Asking for 24 and then 32
  // pixels gives the same pointer twice, and the first holder now measures at 32.
  TTF_Font* Font(Face face, int px, bool bold) {
    if (!Init()) return nullptr;
    const FontPaths& paths = Fonts::Current();
    const std::string* file = &paths.latin;
    // Set when bold has to be synthesised: for the fallback face whenever bold is asked for, for
    // Latin only when there is no bold file.
    bool styleBold = false;
    if (face == kCjk) {
      file = &paths.cjk;
      styleBold = bold;
    } else if (bold) {
      if (!paths.latinBold.empty())
        file = &paths.latinBold;
      else
        styleBold = true;
    }
    // Returns before anything is stored, so a path that is set later is still picked up.
    if (file->empty()) return nullptr;
    auto key = std::make_tuple(static_cast<int>(face), bold);
    auto it = fonts_.find(key);
    if (it != fonts_.end()) {
      Open& open = it->second;
      if (open.font && open.px != px) {
        if (TTF_SetFontSize(open.font, px) != 0) {
          Log::Error("Font " + *file + " does not take size " + std::to_string(px) + ": " + TTF_GetError());
          return nullptr;
        }
        open.px = px;
      }
      return open.font;
    }
    TTF_Font* f = TTF_OpenFont(file->c_str(), px);
    if (!f) {
      Log::Error("Font " + *file + " does not open: " + TTF_GetError());
    } else if (styleBold) {
      TTF_SetFontStyle(f, TTF_STYLE_BOLD);
    }
    // A failed open is stored as null too: later calls find it, return null and neither log nor
    // try the file again.
    fonts_[key] = {f, px};
    return f;
  }

 private:
  // Both outcomes are remembered, so TTF_Init runs and logs a failure at most once.
  bool Init() {
    if (initialised_) return true;
    if (failed_) return false;
    if (TTF_Init() != 0) {
      Log::Error(std::string("SDL_ttf does not start: ") + TTF_GetError());
      failed_ = true;
      return false;
    }
    initialised_ = true;
    return true;
  }
  struct Open {
    TTF_Font* font = nullptr;
    int px = 0;
  };
  std::map<std::tuple<int, bool>, Open> fonts_;
  bool initialised_ = false, failed_ = false;
};

// Hangul syllables (from U+AC00) lie outside this range, so Korean wraps at its spaces.
bool BreaksAround(char32_t c) { return c >= 0x2E80 && c < 0xA000; }  // CJK scripts and kana
// U+3000 is the ideographic space. The no-break space U+00A0 is left out, so it neither ends a
// token nor gets trimmed.
bool IsSpace(char32_t c) { return c == U' ' || c == U'\t' || c == 0x3000; }

// The lead byte carries the length and the top bits, each later byte six more. U+3042 becomes E3
// 81 82: 0x3042 >> 12 is 3, the middle six bits are 1, the last six are 2.
void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

struct Run {
  Face face;
  std::string text;
};

// Works on half-open index ranges into the code points. Faces are settled once, in the
// constructor, so measuring and drawing split the text alike.
class Layouter {
 public:
  Layouter(const std::vector<char32_t>& cps, const TextStyle& st) : cps_(cps), st_(st) {
    // Both fonts are needed before the loop below, since FaceOf asks them for glyphs. The fallback
    // may be null; ok() asks only for Latin.
    fonts_[kLatin] = FontCache::Get().Font(kLatin, st.pixelSize, st.bold);
    fonts_[kCjk] = FontCache::Get().Font(kCjk, st.pixelSize, st.bold);
    faces_.resize(cps.size());
    for (std::size_t i = 0; i < cps.size(); ++i) faces_[i] = FaceOf(cps[i]);
  }
  bool ok() const { return fonts_[kLatin] != nullptr; }

  // A character that neither font has stays Latin, and kCjk is returned only when that font is
  // open, so fonts_[face] is never null once ok() holds.
  Face FaceOf(char32_t c) const {
    if (c < 0x80 || !fonts_[kCjk]) return kLatin;
    if (c <= 0xFFFF && TTF_GlyphIsProvided(fonts_[kLatin], static_cast<Uint16>(c))) return kLatin;
    if (c > 0xFFFF && TTF_GlyphIsProvided32(fonts_[kLatin], static_cast<Uint32>(c))) return kLatin;
    if (TTF_GlyphIsProvided32(fonts_[kCjk], static_cast<Uint32>(c))) return kCjk;
    return kLatin;
  }

  // Neighbours of one face share a run: Latin, CJK, CJK, Latin gives three runs. An empty range
  // gives none.
  std::vector<Run> Runs(std::size_t a, std::size_t b) const {
    std::vector<Run> runs;
    for (std::size_t i = a; i < b; ++i) {
      if (runs.empty() || runs.back().face != faces_[i]) runs.push_back({faces_[i], {}});
      AppendUtf8(runs.back().text, cps_[i]);
    }
    return runs;
  }

  // Sums the runs' advances, the same measure drawing moves by. A run that cannot be measured adds
  // nothing.
  int Width(std::size_t a, std::size_t b) const {
    int total = 0;
    for (const Run& r : Runs(a, b)) {
      int w = 0, h = 0;
      if (TTF_SizeUTF8(fonts_[r.face], r.text.c_str(), &w, &h) == 0) total += w;
    }
    return total;
  }

  // Lines as [begin, end) ranges without their trailing spaces.
  std::vector<std::pair<std::size_t, std::size_t>> Lines() const {
    std::vector<std::pair<std::size_t, std::size_t>> lines;
    std::size_t start = 0;
    // Goes one step past the end to close the last line. "a\n" gives [0,1) and the empty [2,2),
    // and empty text gives one empty line, so the result is never empty.
    for (std::size_t i = 0; i <= cps_.size(); ++i)
      if (i == cps_.size() || cps_[i] == U'\n') {
        Wrap(start, i, lines);
        start = i + 1;
      }
    return lines;
  }

  // Greedy: tokens join the line until its width without trailing spaces passes wrapWidth.
  void Wrap(std::size_t a, std::size_t b, std::vector<std::pair<std::size_t, std::size_t>>& out) const {
    if (st_.wrapWidth <= 0 || a == b) {
      out.emplace_back(a, Trim(a, b));
      return;
    }
    // Tokens end after a run of spaces or around a CJK character.
    std::vector<std::size_t> ends;
    for (std::size_t i = a; i < b; ++i) {
      // The first test also keeps cps_[i + 1] inside the range. "ab  cd" gives ends 4 and 6: both
      // spaces stay with the token before them.
      bool end = i + 1 == b || BreaksAround(cps_[i]) || BreaksAround(cps_[i + 1]) ||
                 (IsSpace(cps_[i]) && !IsSpace(cps_[i + 1]));
      if (end) ends.push_back(i + 1);
    }
    std::size_t lineStart = a, tokStart = a;
    for (std::size_t e : ends) {
      if (Width(lineStart, Trim(lineStart, e)) > st_.wrapWidth) {
        if (tokStart > lineStart) {  // the token goes to a new line
          out.emplace_back(lineStart, Trim(lineStart, tokStart));
          lineStart = tokStart;
        }
        // A token wider than the line on its own is cut between characters.
        while (Width(lineStart, Trim(lineStart, e)) > st_.wrapWidth) {
          // At least one character is taken, so the loop advances even when that one is too wide.
          // With 10-pixel characters and a wrapWidth of 50, a token of 12 is cut after 5 and 10,
          // and the last 2 begin a line that later tokens may join.
          std::size_t cut = lineStart + 1;
          while (cut < e && Width(lineStart, cut + 1) <= st_.wrapWidth) ++cut;
          // Stops when the cut would leave nothing but trailing spaces; going on would add an
          // empty line.
          if (cut >= Trim(lineStart, e)) break;
          out.emplace_back(lineStart, cut);
          lineStart = cut;
        }
      }
      tokStart = e;
    }
    out.emplace_back(lineStart, Trim(lineStart, b));
  }

  // Stops at a, so a range of spaces becomes empty. Leading spaces stay.
  std::size_t Trim(std::size_t a, std::size_t b) const {
    while (b > a && IsSpace(cps_[b - 1])) --b;
    return b;
  }

  TTF_Font* font(Face f) const { return fonts_[f]; }
  bool Uses(Face f) const { return std::find(faces_.begin(), faces_.end(), f) != faces_.end(); }

 private:
  // A reference: the caller's vector has to outlive the Layouter.
  const std::vector<char32_t>& cps_;
  TextStyle st_;
  TTF_Font* fonts_[2] = {nullptr, nullptr};
  std::vector<Face> faces_;
};

}  // namespace

std::vector<char32_t> DecodeUtf8(const std::string& s) {
  std::vector<char32_t> out;
  std::size_t i = 0;
  while (i < s.size()) {
    auto c = static_cast<unsigned char>(s[i]);
    if (c < 0x80) {
      out.push_back(c);
      ++i;
      continue;
    }
    std::size_t n = 0;
    char32_t cp = 0;
    // The lead byte's high bits give n, the number of continuation bytes. A stray continuation
    // byte matches no case and leaves n at 0, which counts as bad.
    if ((c >> 5) == 6) {
      n = 1, cp = c & 0x1F;
    } else if ((c >> 4) == 14) {
      n = 2, cp = c & 0x0F;
    } else if ((c >> 3) == 30) {
      n = 3, cp = c & 0x07;
    }
    // The last byte, at i + n, must exist before the loop reads it, so a sequence cut off by the
    // end of the string is bad.
    bool bad = n == 0 || i + n >= s.size();
    for (std::size_t k = 1; !bad && k <= n; ++k) {
      auto cc = static_cast<unsigned char>(s[i + k]);
      if ((cc >> 6) != 2)
        bad = true;
      else
        cp = (cp << 6) | (cc & 0x3F);
    }
    // Only one byte is skipped, so a valid character right after a broken lead byte is still
    // decoded.
    if (bad) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    out.push_back(cp);
    i += n + 1;
  }
  return out;
}

// The sizes are zeroed first, so a false return leaves 0 by 0 and the bitmap untouched. The pixel
// size is clamped on a copy of the style.
bool LayoutText(const std::string& utf8, const TextStyle& style, int& width, int& height, TextBitmap* bitmap) {
  width = height = 0;
  if (!Fonts::Available()) return false;
  TextStyle st = style;
  st.pixelSize = std::clamp(st.pixelSize, 1, 512);
  std::vector<char32_t> cps = DecodeUtf8(utf8);
  Layouter lay(cps, st);
  if (!lay.ok()) return false;
  auto lines = lay.Lines();

  int ascent = TTF_FontAscent(lay.font(kLatin));
  int skip = TTF_FontLineSkip(lay.font(kLatin));
  // The fallback's metrics count only when the text uses it, so purely Latin text keeps its own
  // line height.
  if (lay.font(kCjk) && lay.Uses(kCjk)) {
    ascent = std::max(ascent, TTF_FontAscent(lay.font(kCjk)));
    skip = std::max(skip, TTF_FontLineSkip(lay.font(kCjk)));
  }
  int lineStep = std::max(1, static_cast<int>(std::lround(static_cast<float>(skip) * std::max(st.lineSpacing, 0.1f))));
  std::vector<int> widths;
  widths.reserve(lines.size());
  for (auto [a, b] : lines) widths.push_back(lay.Width(a, b));
  width = widths.empty() ? 0 : *std::max_element(widths.begin(), widths.end());
  // The last line takes a full skip whatever the spacing: with skip 20 and spacing 1.5 the step is
  // 30, and three lines are 2 * 30 + 20 = 80 high.
  height = lines.empty() ? 0 : lineStep * static_cast<int>(lines.size() - 1) + skip;
  if (!bitmap) return true;

  // The bitmap is at least 1 by 1, even for empty text whose reported width is 0.
  bitmap->width = std::max(width, 1);
  bitmap->height = std::max(height, 1);
  bitmap->lines = static_cast<int>(lines.size());
  bitmap->alpha.assign(static_cast<std::size_t>(bitmap->width) * static_cast<std::size_t>(bitmap->height), 0);
  const SDL_Color white{255, 255, 255, 255};
  for (std::size_t li = 0; li < lines.size(); ++li) {
    auto [a, b] = lines[li];
    // Aligns within the widest line, not wrapWidth: with widths 100 and 60 the second line starts
    // at 20 centred and at 40 on the right.
    int x = st.align == HAlign::Left ? 0 : st.align == HAlign::Center ? (width - widths[li]) / 2 : width - widths[li];
    int top = static_cast<int>(li) * lineStep;
    for (const Run& r : lay.Runs(a, b)) {
      TTF_Font* f = lay.font(r.face);
      SDL_Surface* raw = TTF_RenderUTF8_Blended(f, r.text.c_str(), white);
      if (!raw) continue;
      // RGBA32 fixes the byte order on any platform, so alpha is byte 3 of each pixel below.
      SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
      SDL_FreeSurface(raw);
      if (!s) continue;
      // Puts all runs on one baseline: with a common ascent of 20, a font whose ascent is 16
      // starts 4 pixels lower.
      int y0 = top + (ascent - TTF_FontAscent(f));
      SDL_LockSurface(s);
      for (int yy = 0; yy < s->h; ++yy) {
        int dy = y0 + yy;
        if (dy < 0 || dy >= bitmap->height) continue;
        const auto* row = static_cast<const std::uint8_t*>(s->pixels) + static_cast<std::ptrdiff_t>(yy) * s->pitch;
        for (int xx = 0; xx < s->w; ++xx) {
          int dx = x + xx;
          if (dx < 0 || dx >= bitmap->width) continue;
          std::uint8_t& d = bitmap->alpha[static_cast<std::size_t>(dy) * static_cast<std::size_t>(bitmap->width) +
                                          static_cast<std::size_t>(dx)];
          // Keeps the stronger coverage where runs or tightly spaced lines overlap, so a later
          // transparent pixel erases nothing.
          d = std::max(d, row[xx * 4 + 3]);
        }
      }
      SDL_UnlockSurface(s);
      int w = s->w;
      SDL_FreeSurface(s);
      int advance = 0, h = 0;
      // Moves by the advance Width summed, so runs land where they were measured; the surface
      // width only stands in if measuring fails.
      x += TTF_SizeUTF8(f, r.text.c_str(), &advance, &h) == 0 ? advance : w;
    }
  }
  return true;
}

}  // namespace engine::ui_detail

namespace engine {

// Characters come in text order, once for each time they occur. A null font counts as having no
// glyphs. The call sets the cached fonts to size 24, so no layout may be holding them.
std::string Fonts::MissingGlyphs(const std::string& utf8) {
  std::string missing;
  TTF_Font* latin = ui_detail::FontCache::Get().Font(ui_detail::kLatin, 24, false);
  TTF_Font* cjk = ui_detail::FontCache::Get().Font(ui_detail::kCjk, 24, false);
  for (char32_t c : ui_detail::DecodeUtf8(utf8)) {
    if (c == U'\n' || c == U' ') continue;
    bool provided = (latin && TTF_GlyphIsProvided32(latin, static_cast<Uint32>(c))) ||
                    (cjk && TTF_GlyphIsProvided32(cjk, static_cast<Uint32>(c)));
    if (!provided) ui_detail::AppendUtf8(missing, c);
  }
  return missing;
}

}  // namespace engine
