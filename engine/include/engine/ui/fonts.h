#pragma once
// The interface's fonts: DejaVu Sans for Latin scripts (Bold for bold text) and Droid Sans
// Fallback for Chinese and Japanese, found on the system. A text takes each character from the
// first of the two that has it.
#include <string>
#include <vector>

namespace engine {

struct FontPaths {
  std::string latin;      // DejaVuSans.ttf
  std::string latinBold;  // DejaVuSans-Bold.ttf (empty: bold is drawn from the regular face)
  std::string cjk;        // DroidSansFallbackFull.ttf (or DroidSansFallback.ttf)
};

class Fonts {
 public:
  // Looks in $RY_FONT_DIR, the assets folder's fonts/, the usual system folders
  // (/usr/share/fonts/truetype/dejavu, .../droid, ...) and then everywhere under the system's
  // font folders. False with a message naming the missing file, where it looked and the Debian
  // package that has it.
  static bool Find(FontPaths& out, std::string& error);
  // The same search over given folders (looked in directly) and roots (searched below).
  static bool FindIn(const std::vector<std::string>& folders, const std::vector<std::string>& roots, FontPaths& out,
                     std::string& error);
  // The fonts in use (found once). Without the Latin font texts draw nothing; without the
  // fallback, Chinese and Japanese characters show as boxes (either way after one error line).
  static const FontPaths& Current();
  static bool Available();
  // The characters of `utf8` that neither font has (they would draw as boxes); "" when every
  // one is there. Spaces and line breaks are not glyphs and are never reported.
  static std::string MissingGlyphs(const std::string& utf8);
};

}  // namespace engine
