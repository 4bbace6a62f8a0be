/*
 * Finds the Latin, bold and CJK font files on disk. Folders gives places to look in directly and
 * Roots gives trees to search when those fail; FindIn runs Locate over both for each font. Current
 * does this once per process and keeps the paths, so fonts installed later are not noticed until a
 * restart.
 */
#include "engine/ui/fonts.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

#include "engine/application.h"
#include "engine/log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Earlier entries win, so RY_FONT_DIR overrides the assets folder, which overrides the system. A
// variable set to nothing is skipped.
std::vector<std::string> Folders() {
  std::vector<std::string> dirs;
  if (const char* d = std::getenv("RY_FONT_DIR"); d && *d) dirs.emplace_back(d);
  dirs.push_back(Application::assetsPath() + "/fonts");
  for (const char* d : {"/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/truetype/droid",
                        "/usr/share/fonts/dejavu", "/usr/share/fonts/TTF", "/usr/share/fonts/google-droid",
                        "/usr/share/fonts/droid", "/usr/local/share/fonts", "/usr/share/fonts/truetype"})
    dirs.emplace_back(d);
  return dirs;
}

std::vector<std::string> Roots() {
  std::vector<std::string> roots = {"/usr/share/fonts", "/usr/local/share/fonts"};
  if (const char* home = std::getenv("HOME"); home && *home) {
    roots.push_back(std::string(home) + "/.local/share/fonts");
    roots.push_back(std::string(home) + "/.fonts");
  }
  return roots;
}

std::string Locate(const std::vector<std::string>& folders, const std::vector<std::string>& roots,
                   const std::vector<std::string>& names) {
  std::error_code ec;
  // The folder order outranks the name order: a second-choice name in the first folder beats a
  // first-choice name in the next. The error_code overload makes a missing folder count as no
  // match instead of throwing.
  for (const std::string& dir : folders)
    for (const std::string& n : names)
      if (fs::is_regular_file(fs::path(dir) / n, ec)) return (fs::path(dir) / n).string();
  for (const std::string& root : roots) {
    if (!fs::is_directory(root, ec)) continue;
    // An error during the search ends this root without throwing, and the next root is tried.
    for (auto it = fs::recursive_directory_iterator(root, fs::directory_options::skip_permission_denied, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
      for (const std::string& n : names)
        if (it->path().filename() == n && it->is_regular_file(ec)) return it->path().string();
  }
  return {};
}

}  // namespace

bool Fonts::Find(FontPaths& out, std::string& error) { return FindIn(Folders(), Roots(), out, error); }

bool Fonts::FindIn(const std::vector<std::string>& folders, const std::vector<std::string>& roots, FontPaths& out,
                   std::string& error) {
  // The paths found are kept even when the result is false. A missing bold font leaves latinBold
  // empty without an error.
  out = {};
  out.latin = Locate(folders, roots, {"DejaVuSans.ttf"});
  out.latinBold = Locate(folders, roots, {"DejaVuSans-Bold.ttf"});
  out.cjk = Locate(folders, roots, {"DroidSansFallbackFull.ttf", "DroidSansFallback.ttf"});
  std::string where = "looked in $RY_FONT_DIR, the assets folder's fonts/ and the system font folders";
  error.clear();
  if (out.latin.empty())
    error = "Font DejaVuSans.ttf not found (" + where + "); install the Debian package fonts-dejavu-core";
  else if (out.cjk.empty())
    error = "Font DroidSansFallbackFull.ttf not found (" + where + "); install the Debian package fonts-droid-fallback";
  return error.empty();
}

const FontPaths& Fonts::Current() {
  static FontPaths paths;
  // The static initialiser runs once, so the search and its error message are not repeated. paths
  // is declared first because the lambda fills it.
  static bool found = [] {
    std::string error;
    bool ok = Find(paths, error);
    if (!ok) Log::Error(error);
    return ok;
  }();
  (void)found;
  return paths;
}

// Needs only the Latin font, so it is true even when Find failed for want of the CJK one.
bool Fonts::Available() { return !Current().latin.empty(); }

}  // namespace engine
