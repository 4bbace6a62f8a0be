/*
 * Converts between script text and ScriptEvent values. Reading goes from ReadScriptFile, which
 * guards and loads the file, to ParseScript, which cuts lines into words, converts them and checks
 * them against the state of the fingers so far. Parsing stops at the first error, whose message
 * carries the script's name and line number. FormatScriptEvent goes the other way and shares the
 * action names and the float format with the parser's messages.
 */
#include "input/session/SessionScript.h"

#include <sys/stat.h>

#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace game {
namespace {

constexpr double kLongestScript = 1e7;  // seconds; beyond this a time is surely a typo
constexpr float kLargestCoordinate = 1e6f;

// Splits on spaces, tabs and carriage returns, so files with Windows line ends parse too. The
// words are views into the caller's text and must not outlive it.
std::vector<std::string_view> Words(std::string_view line) {
  std::vector<std::string_view> out;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
    std::size_t start = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
    // Trailing blanks leave i equal to start, so no empty word is added.
    if (i > start) out.push_back(line.substr(start, i - start));
  }
  return out;
}

// Succeeds only when the whole word is a number: "12px" fails because the conversion stops before
// the end. On failure out keeps its old value.
template <class T>
bool Number(std::string_view text, T& out) {
  if (text.empty()) return false;
  T v{};
  auto [end, err] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (err != std::errc() || end != text.data() + text.size()) return false;
  if constexpr (std::is_floating_point_v<T>) {
    // from_chars accepts "inf" and "nan", which would slip through or upset the range checks that
    // follow.
    if (!std::isfinite(v)) return false;
  }
  out = v;
  return true;
}

std::string ActionName(ScriptEvent::Action a) {
  switch (a) {
    case ScriptEvent::Action::Down:
      return "down";
    case ScriptEvent::Action::Move:
      return "move";
    case ScriptEvent::Action::Up:
      return "up";
    case ScriptEvent::Action::Cancel:
      return "cancel";
    case ScriptEvent::Action::Back:
      return "back";
  }
  return "?";
}

// Shortest text that reads back as the same float.
std::string FloatText(float v) {
  std::array<char, 32> buf{};
  auto [end, err] = std::to_chars(buf.data(), buf.data() + buf.size(), v);
  return err == std::errc() ? std::string(buf.data(), end) : std::string("0");
}

}  // namespace

ScriptParseResult ParseScript(std::string_view text, const std::string& name) {
  ScriptParseResult r;
  // Tracks which fingers are down at the current line, to refuse a second landing or a lift
  // without one.
  std::array<bool, SessionScript::kMaxFingers> down{};
  double last = 0;
  int lineNo = 0;
  std::size_t pos = 0;
  auto fail = [&](const std::string& what) { r.error = name + ":" + std::to_string(lineNo) + ": " + what; };
  while (pos <= text.size() && r.ok()) {
    std::size_t nl = text.find('\n', pos);
    std::string_view line = text.substr(pos, nl == std::string_view::npos ? std::string_view::npos : nl - pos);
    // Without a final newline, pos goes past the size and the loop ends. For a two-character text
    // ending in a newline pos becomes 2, still within the loop's bound, and one last empty line is
    // read and skipped.
    pos = nl == std::string_view::npos ? text.size() + 1 : nl + 1;
    ++lineNo;
    // The cut can fall mid-line, so a comment may also follow an event.
    if (auto hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
    std::vector<std::string_view> w = Words(line);
    if (w.empty()) continue;

    if (w[0] == "screen") {
      int width = 0, height = 0;
      if (w.size() != 3 || !Number(w[1], width) || !Number(w[2], height) || width < 1 || height < 1 || width > 16384 ||
          height > 16384) {
        fail("'screen' wants a width and a height in pixels, from 1 to 16384");
        break;
      }
      if (!r.script.events.empty()) {
        fail("'screen' must come before the first event");
        break;
      }
      r.script.screen = std::make_pair(width, height);
      continue;
    }

    ScriptEvent e;
    e.line = lineNo;
    if (!Number(w[0], e.time) || e.time < 0 || e.time > kLongestScript) {
      fail("expected a time in seconds or 'screen', not '" + std::string(w[0]) + "'");
      break;
    }
    // Equal times pass, so several events can share a moment and keep their order in the file.
    if (e.time < last) {
      fail("the time goes back (" + std::string(w[0]) + " after an event at " + FloatText(float(last)) + ")");
      break;
    }
    if (w.size() >= 2 && w[1] == "back") {
      if (w.size() != 2) {
        fail("'back' takes no finger and no position");
        break;
      }
      e.action = ScriptEvent::Action::Back;
      last = e.time;
      r.script.events.push_back(e);
      continue;
    }
    if (w.size() < 3) {
      fail("expected a time, an action (down, move, up, cancel) and a finger, or 'back'");
      break;
    }
    if (w[1] == "down")
      e.action = ScriptEvent::Action::Down;
    else if (w[1] == "move")
      e.action = ScriptEvent::Action::Move;
    else if (w[1] == "up")
      e.action = ScriptEvent::Action::Up;
    else if (w[1] == "cancel")
      e.action = ScriptEvent::Action::Cancel;
    else {
      fail("unknown action '" + std::string(w[1]) + "' (down, move, up or cancel)");
      break;
    }
    if (!Number(w[2], e.finger) || e.finger < 0 || e.finger >= SessionScript::kMaxFingers) {
      fail("the finger must be a number from 0 to 9, not '" + std::string(w[2]) + "'");
      break;
    }
    std::size_t at = 3;
    if (at < w.size() && w[at] == "world") {
      e.world = true;
      ++at;
    }
    // Counts the words left after the finger and an optional "world": "0.75 move 0 world 2.5 -1"
    // has 6 words and at is 4, which leaves 2; "1.25 up 1" leaves 0.
    std::size_t coords = w.size() - at;
    if (coords == 2) {
      if (!Number(w[at], e.position.x) || !Number(w[at + 1], e.position.y) ||
          std::fabs(e.position.x) > kLargestCoordinate || std::fabs(e.position.y) > kLargestCoordinate) {
        fail("expected two numbers for the position");
        break;
      }
      e.hasPosition = true;
    } else if (coords != 0 || e.world) {
      // Also reached by "world" with no numbers after it.
      fail("expected a position: x y (screen pixels) or world x y");
      break;
    }
    bool needsPosition = e.action == ScriptEvent::Action::Down || e.action == ScriptEvent::Action::Move;
    if (needsPosition && !e.hasPosition) {
      fail("'" + ActionName(e.action) + "' needs a position");
      break;
    }
    if (e.action == ScriptEvent::Action::Cancel && e.hasPosition) {
      fail("'cancel' takes no position");
      break;
    }
    // A reference, so the assignment after the checks updates the table itself.
    bool& isDown = down[static_cast<std::size_t>(e.finger)];
    if (e.action == ScriptEvent::Action::Down && isDown) {
      fail("finger " + std::to_string(e.finger) + " is already down");
      break;
    }
    if (e.action != ScriptEvent::Action::Down && !isDown) {
      fail("finger " + std::to_string(e.finger) + " is not down");
      break;
    }
    // Up and cancel clear the flag, which lets the same finger land again later.
    isDown = e.action == ScriptEvent::Action::Down || e.action == ScriptEvent::Action::Move;
    last = e.time;
    r.script.events.push_back(e);
  }
  // After an error the script still holds the events read before it, so callers must test ok()
  // first.
  return r;
}

ScriptParseResult ReadScriptFile(const std::string& path) {
  // Only a regular file of a sane size: a folder would play nothing and /dev/zero never ends.
  constexpr std::size_t kMaxScriptBytes = 16 << 20;
  ScriptParseResult failed;
  struct stat st {};
  // Checked before opening, because opening a named pipe for reading would wait for a writer.
  if (::stat(path.c_str(), &st) != 0) {
    failed.error = path + ": cannot be read";
    return failed;
  }
  if (!S_ISREG(st.st_mode)) {
    failed.error = path + ": not a file";
    return failed;
  }
  if (static_cast<std::size_t>(st.st_size) > kMaxScriptBytes) {
    failed.error = path + ": larger than 16 MiB, which no session script is";
    return failed;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    failed.error = path + ": cannot be read";
    return failed;
  }
  // One byte more than the reported size, so growth since the size check shows: a file of exactly
  // 16777216 bytes that has grown yields 16777217 and is refused below.
  std::string text(static_cast<std::size_t>(st.st_size) + 1, '\0');
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  // Reading a file of the expected size runs into its end and sets the fail bit, so only bad()
  // signals a real read error here.
  if (in.bad() || static_cast<std::size_t>(in.gcount()) > kMaxScriptBytes) {
    failed.error = path + ": cannot be read";
    return failed;
  }
  // Drops the unused zero bytes, which would otherwise be parsed as part of the last line.
  text.resize(static_cast<std::size_t>(in.gcount()));
  return ParseScript(text, path);
}

std::string FormatScriptEvent(const ScriptEvent& e) {
  char time[32];
  // Fixed notation with six decimals: a down of finger 0 at 0.5 seconds on pixel (640, 360)
  // becomes "0.500000 down 0 640 360".
  std::snprintf(time, sizeof time, "%.6f", e.time);
  if (e.action == ScriptEvent::Action::Back) return std::string(time) + " back";
  std::string s = std::string(time) + " " + ActionName(e.action) + " " + std::to_string(e.finger);
  // Without a position the line ends at the finger, which ParseScript accepts for up and cancel.
  if (e.hasPosition)
    s += std::string(e.world ? " world " : " ") + FloatText(e.position.x) + " " + FloatText(e.position.y);
  return s;
}

}  // namespace game
