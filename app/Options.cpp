/*
 * Turns the argument list into an Options value or one error message, and holds the help text.
 * ParseOptions first reads the arguments from left to right, checking each value by itself, and
 * stops at the first error. Only then does it check options against one another, since they may
 * come in any order. Callers should look at ok() before using the options, because a failed parse
 * leaves them partly filled.
 */
#include "Options.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string_view>
#include <system_error>

namespace app {
namespace {

// The whole text must be one number: "12" parses, while "12x", " 12" and "+12" do not. A number
// too large for T fails too, and so does a minus sign when T is unsigned, which gives the seeds
// their lower limit of 0. On failure `out` keeps its old value.
template <class T>
bool ParseNumber(std::string_view text, T& out) {
  if (text.empty()) return false;
  if constexpr (std::is_floating_point_v<T>) {
    // from_chars for floating point: plain decimal or exponent forms only.
    T v{};
    auto [end, err] = std::from_chars(text.data(), text.data() + text.size(), v);
    // from_chars also accepts "inf" and "nan", hence the isfinite test; a NaN would slip through
    // the callers' range comparisons.
    if (err != std::errc() || end != text.data() + text.size() || !std::isfinite(v)) return false;
    out = v;
  } else {
    T v{};
    auto [end, err] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (err != std::errc() || end != text.data() + text.size()) return false;
    out = v;
  }
  return true;
}

// Splits at the first x, so "1280x720" gives 1280 and 720, while "1x2x3" fails because "2x3" is no
// number. The width may already be written when the height fails, so a false result means neither
// should be used.
bool ParseSize(std::string_view text, int& w, int& h) {
  auto x = text.find_first_of("xX");
  if (x == std::string_view::npos) return false;
  return ParseNumber(text.substr(0, x), w) && ParseNumber(text.substr(x + 1), h) && w >= 64 && h >= 64 && w <= 16384 &&
         h <= 16384;
}

}  // namespace

// An option given twice takes its last value: "--frames 10 --frames 20" runs 20 frames.
ParseResult ParseOptions(const std::vector<std::string>& args) {
  ParseResult r;
  Options& o = r.options;
  bool windowed = false;
  // Keeps the first message, so a later failure cannot replace the one that came first.
  auto fail = [&](const std::string& what) {
    if (r.error.empty()) r.error = what;
  };
  for (std::size_t i = 0; i < args.size() && r.ok(); ++i) {
    std::string_view arg = args[i];
    std::string value;
    // "--name=value" or "--name value".
    std::string name(arg);
    bool inlineValue = false;
    // Splits at the first equals sign, so "--log=a=b" has the value "a=b". Arguments without the
    // two dashes stay whole.
    if (auto eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string_view::npos) {
      name = std::string(arg.substr(0, eq));
      value = std::string(arg.substr(eq + 1));
      inlineValue = true;
    }
    // Moves `i` past the value so that the loop does not read it as an option. The next argument
    // is taken even when it begins with a dash, so "--seconds -1" gets the range message, not the
    // one about a missing value. When this returns false the error is already set, and the && in
    // the callers skips the parsing.
    auto needValue = [&]() -> bool {
      if (inlineValue) return true;
      if (i + 1 >= args.size()) {
        fail("option " + name + " needs a value");
        return false;
      }
      value = args[++i];
      return true;
    };
    // Refuses "--headless=1" instead of dropping the value silently.
    auto noValue = [&]() -> bool {
      if (inlineValue) fail("option " + name + " takes no value");
      return !inlineValue;
    };

    if (name == "--help" || name == "-h") {
      if (noValue()) o.help = true;
    } else if (name == "--headless") {
      if (noValue()) o.headless = true;
    } else if (name == "--windowed") {
      // Kept outside Options because a window is the default; it serves only to detect a clash
      // with --fullscreen.
      if (noValue()) windowed = true;
    } else if (name == "--fullscreen") {
      if (noValue()) o.fullscreen = true;
    } else if (name == "--fresh-prefs") {
      if (noValue()) o.freshPrefs = true;
    } else if (name == "--size") {
      if (needValue() && !ParseSize(value, o.width, o.height))
        fail("--size wants WIDTHxHEIGHT, each from 64 to 16384, not '" + value + "'");
    } else if (name == "--frames") {
      // Zero is refused here because a stored 0 stands for no limit.
      if (needValue() && (!ParseNumber(value, o.frames) || o.frames <= 0))
        fail("--frames wants a whole number above 0, not '" + value + "'");
    } else if (name == "--seconds") {
      if (needValue() && (!ParseNumber(value, o.seconds) || o.seconds <= 0 || o.seconds > 1e7))
        fail("--seconds wants a number of seconds above 0, not '" + value + "'");
    } else if (name == "--fixed-dt") {
      // The lower bound must be a float literal: "0.0001" read as a float is slightly below the
      // double 1e-4 and would be refused against that.
      if (needValue() && (!ParseNumber(value, o.fixedDt) || o.fixedDt < 1e-4f || o.fixedDt > 1))
        fail("--fixed-dt wants a frame time in seconds, from 0.0001 to 1, not '" + value + "'");
    } else if (name == "--seed") {
      // Parsed into a local so that the optional is set only on success. Seed 0 is valid and
      // differs from no seed.
      std::uint32_t seed = 0;
      if (needValue()) {
        if (ParseNumber(value, seed))
          o.seed = seed;
        else
          fail("--seed wants a whole number from 0 to 4294967295, not '" + value + "'");
      }
    } else if (name == "--monkey") {
      std::uint32_t seed = 0;
      if (needValue()) {
        if (ParseNumber(value, seed))
          o.monkey = seed;
        else
          fail("--monkey wants a seed, a whole number from 0 to 4294967295, not '" + value + "'");
      }
    } else if (name == "--monkey-cycles") {
      if (needValue() && (!ParseNumber(value, o.monkeyCycles) || o.monkeyCycles < 1 || o.monkeyCycles > 1000))
        fail("--monkey-cycles wants a number from 1 to 1000, not '" + value + "'");
    } else if (name == "--data") {
      if (needValue()) {
        // An empty value can come from "--data=". It is refused because an empty dataDir already
        // means the default folder.
        if (value.empty()) fail("--data wants a folder");
        o.dataDir = value;
      }
    } else if (name == "--scene") {
      if (needValue()) {
        if (value.empty()) fail("--scene wants a scene file");
        o.sceneFile = value;
      }
    } else if (name == "--open") {
      if (needValue()) {
        if (value.empty()) fail("--open wants a yard file");
        o.openYard = value;
      }
    } else if (name == "--log") {
      if (needValue()) {
        if (value.empty()) fail("--log wants a file");
        o.logFile = value;
      }
    } else {
      fail("unknown option '" + std::string(arg) + "'");
    }
  }
  // The checks below compare finished options, which a broken-off loop does not provide.
  if (!r.ok()) return r;
  // Several of these may fail together; the earliest is reported. "--headless --fullscreen"
  // without a limit gets the fullscreen message.
  if (windowed && o.fullscreen) fail("--windowed and --fullscreen exclude each other");
  if (o.headless && o.fullscreen) fail("--headless has no window to make fullscreen");
  if (o.frames > 0 && o.seconds > 0) fail("give --frames or --seconds, not both");
  // The test for a positive fixedDt also guards the division, as 0 means unset. For example,
  // 1,000,000 seconds at 0.0001 would be 10 billion frames and is refused, while at 0.01 it is
  // about 100 million and passes.
  if (o.seconds > 0 && o.fixedDt > 0 && o.seconds / o.fixedDt > 1e9)
    fail("--seconds with --fixed-dt asks for more than a billion frames");
  // Tests whether a seed is present, not its value, so "--monkey 0" satisfies it.
  if (o.monkeyCycles > 0 && !o.monkey) fail("--monkey-cycles needs --monkey");
  if (o.headless && o.frames == 0 && o.seconds == 0) fail("--headless needs --frames N or --seconds S");
  return r;
}

// Nothing ties this text to the parser: a new option needs a branch in ParseOptions and a line
// here, and limits or defaults quoted here must be changed by hand.
std::string Usage(const std::string& program) {
  return "Usage: " + program +
         " [options]\n"
         "Ragdoll Yard: a 2D ragdoll physics sandbox.\n"
         "\n"
         "Window:\n"
         "  --windowed           play in a window (the default)\n"
         "  --fullscreen         play on the whole screen\n"
         "  --size WxH           window size in points, e.g. 1280x720 (headless: the screen in pixels)\n"
         "\n"
         "Runs:\n"
         "  --headless           no window and no audio device; needs --frames or --seconds\n"
         "  --frames N           stop after N frames\n"
         "  --seconds S          stop after S seconds of the game's clock (paused time counts)\n"
         "  --fixed-dt T         every frame advances by T seconds (reproducible runs; headless\n"
         "                       runs default to 1/60)\n"
         "  --seed N             seed of the game's random numbers\n"
         "  --fresh-prefs        keep settings in memory only: nothing is read or written\n"
         "  --monkey N           random touches from seed N over the whole screen, checking after\n"
         "                       every frame what must always hold; a broken rule fails the run\n"
         "  --monkey-cycles N    after 20,000 frames of warm-up the monkey resets N times and goes\n"
         "                       home and back N times, then plays on; it reports its resident\n"
         "                       memory after warm-up and at the end\n"
         "\n"
         "Data:\n"
         "  --data DIR           the game's data folder (scenes, templates, tables)\n"
         "  --scene FILE         open one scene file directly instead of booting the game\n"
         "  --log FILE           also append the log to FILE\n"
         "  --open FILE          import the yard file FILE into the save slots and load it\n"
         "\n"
         "  -h, --help           show this text\n";
}

}  // namespace app
