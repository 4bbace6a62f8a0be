// The session script reader (`--play`) on arbitrary text. Every input must end as a script or
// as one error naming a line of the input; a script that reads holds what it promises (times
// in order, fingers in range, each finger down before it moves or lifts, finite positions), and
// its events written back as lines read again as the same events.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "input/session/SessionScript.h"

using game::ParseScript;
using game::ScriptEvent;
using game::SessionScript;

namespace {

// The written times keep six decimals, so a read-back time may differ by half a microsecond.
bool SameEvent(const ScriptEvent& a, const ScriptEvent& b) {
  return std::fabs(a.time - b.time) <= 1e-6 * (1 + a.time) && a.action == b.action && a.finger == b.finger &&
         a.hasPosition == b.hasPosition && a.world == b.world && a.position.x == b.position.x &&
         a.position.y == b.position.y;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  game::ScriptParseResult r = ParseScript(text, "s");
  if (!r.ok()) {
    if (r.error.rfind("s:", 0) != 0) __builtin_trap();  // every error names its line
    return 0;
  }
  const SessionScript& s = r.script;
  bool down[SessionScript::kMaxFingers] = {};
  double last = 0;
  std::string again;
  for (const ScriptEvent& e : s.events) {
    if (!(e.time >= last) || e.finger < 0 || e.finger >= SessionScript::kMaxFingers) __builtin_trap();
    if (!std::isfinite(e.position.x) || !std::isfinite(e.position.y)) __builtin_trap();
    bool& d = down[e.finger];
    if ((e.action == ScriptEvent::Action::Down) == d) __builtin_trap();
    d = e.action == ScriptEvent::Action::Down || e.action == ScriptEvent::Action::Move;
    last = e.time;
    again += game::FormatScriptEvent(e) + "\n";
  }
  game::ScriptParseResult reread = ParseScript(again, "again");
  if (!reread.ok() || reread.script.events.size() != s.events.size()) __builtin_trap();
  for (std::size_t i = 0; i < s.events.size(); ++i)
    if (!SameEvent(s.events[i], reread.script.events[i])) __builtin_trap();
  return 0;
}
