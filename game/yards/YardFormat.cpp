/*
 * Checks a saved yard before handing it back: ReadYardFile limits what is loaded into memory,
 * ReadYardText parses the text and checks the header fields, and CheckObject and CheckTool go
 * through the entries. The first problem found becomes the reason of a failed YardRead. The object
 * list has to be known as an array before the entries are checked, because stuck objects and tools
 * refer to it by zero-based index.
 */
#include "yards/YardFormat.h"

#include <sys/stat.h>

#include <cmath>
#include <fstream>

#include "core/Enums.h"
#include "core/PoolName.h"
#include "engine/json.h"

namespace game {
namespace {

bool IsVec2(const engine::Json& v) {
  // The array and size tests must come before v[0] and v[1], which would otherwise read elements
  // that are not there.
  return v.is_array() && v.size() == 2 && v[0].is_number() && v[1].is_number() && std::isfinite(v[0].get<double>()) &&
         std::isfinite(v[1].get<double>());
}

bool IsFinite(const engine::Json& v) { return v.is_number() && std::isfinite(v.get<double>()); }

// An optional field that, when present, passes `check`.
template <class Check>
bool Optional(const engine::Json& o, const char* key, Check check) {
  // A key that is present with the value null is still checked, so null does not count as absent.
  return !o.contains(key) || check(o[key]);
}

bool IsBool(const engine::Json& v) { return v.is_boolean(); }
bool IsText(const engine::Json& v) { return v.is_string(); }

// Where an object sits stuck in another of the file (a spear in a body part).
bool IsStuck(const engine::Json& s, std::size_t index, std::size_t count) {
  // value() gives null for an absent field, and null fails the type test, so absent and mistyped
  // fields are refused alike.
  if (!s.is_object() || !s.value("part", engine::Json()).is_string() || !IsVec2(s.value("position", engine::Json())) ||
      !IsFinite(s.value("rotation", engine::Json())))
    return false;
  // In a file of 3 objects, entry 0 may be stuck in 1 or 2, but not in 0, 3 or -1.
  const engine::Json& in = s.value("object", engine::Json());
  return in.is_number_integer() && in.get<long long>() >= 0 && in.get<long long>() < static_cast<long long>(count) &&
         in.get<std::size_t>() != index;
}

// Empty when the object entry can be used; otherwise why not.
std::string CheckObject(const engine::Json& o, std::size_t index, std::size_t count) {
  // Messages count from 1 while references in the file count from 0, so entry 0 is reported as
  // object 1.
  const std::string at = "object " + std::to_string(index + 1);
  if (!o.is_object()) return at + " is not an object";
  if (!o.contains("kind") || !o["kind"].is_string()) return at + " has no kind";
  PoolName kind;
  if (!YardEnum(o["kind"].get<std::string>(), kind) || kind == PoolName::None)
    return at + " is a '" + o["kind"].get<std::string>() + "', which this game does not have";
  if (!o.contains("position") || !IsVec2(o["position"])) return at + " has no position";
  if (!Optional(o, "rotation", IsFinite) || !Optional(o, "state", IsText) || !Optional(o, "armed", IsBool) ||
      !Optional(o, "fuse", IsFinite) || !Optional(o, "spinAngle", IsFinite))
    return at + " is malformed";
  if (!Optional(o, "stuck", [&](const engine::Json& s) { return IsStuck(s, index, count); }))
    return at + " is stuck in an object the file does not have";
  if (o.contains("bodies")) {
    if (!o["bodies"].is_array()) return at + " has a malformed list of bodies";
    for (const engine::Json& b : o["bodies"])
      if (!b.is_object() || !b.value("path", engine::Json()).is_string() ||
          !IsVec2(b.value("position", engine::Json())) || !IsFinite(b.value("rotation", engine::Json())) ||
          !IsVec2(b.value("velocity", engine::Json())) || !IsFinite(b.value("spin", engine::Json())) ||
          !Optional(b, "active", IsBool))
        return at + " has a malformed body";
  }
  if (o.contains("parts")) {
    if (!o["parts"].is_array()) return at + " has a malformed list of parts";
    for (const engine::Json& p : o["parts"]) {
      CharacterState state;
      PowerType power;
      // The text tests on state and power must precede the YardEnum calls, whose conversions to
      // string would throw on another type. An absent power is read as None.
      if (!p.is_object() || !p.value("path", engine::Json()).is_string() || !IsFinite(p.value("hp", engine::Json())) ||
          !p.value("state", engine::Json()).is_string() || !Optional(p, "power", IsText) ||
          !Optional(p, "dps", IsFinite) || !Optional(p, "bleeding", IsBool) ||
          !YardEnum(p["state"].get<std::string>(), state) || !YardEnum(p.value("power", std::string("None")), power))
        return at + " has a malformed body part";
    }
  }
  return "";
}

std::string CheckTool(const engine::Json& t, std::size_t count) {
  ToolType type;
  if (!t.is_object() || !t.value("type", engine::Json()).is_string()) return "a tool has no type";
  if (!YardEnum(t["type"].get<std::string>(), type) || type == ToolType::None)
    return "a tool is a '" + t["type"].get<std::string>() + "', which this game does not have";
  const engine::Json& object = t.value("object", engine::Json());
  // With no objects in the file no index can pass, so any tool is refused here.
  if (!object.is_number_integer() || object.get<long long>() < 0 ||
      object.get<long long>() >= static_cast<long long>(count))
    return "a tool holds an object the file does not have";
  if (!t.value("body", engine::Json()).is_string() || !IsVec2(t.value("free", engine::Json())) ||
      !IsVec2(t.value("anchor", engine::Json())) || !IsFinite(t.value("length", engine::Json())))
    return "a tool is malformed";
  return "";
}

YardRead Fail(std::string reason) {
  YardRead r;
  r.reason = std::move(reason);
  return r;
}

}  // namespace

YardRead ReadYardText(const std::string& text) {
  // A yard nests a few levels; a file nested thousands deep would overflow the stack of every
  // recursive walk after the parse (writing the slot is one). Deeper values are dropped as they
  // are read, and the file is refused.
  constexpr int kMaxNesting = 32;
  bool tooDeep = false;
  // The final false turns exceptions off: broken text gives a discarded value, which is tested
  // below.
  engine::Json j = engine::Json::parse(
      text,
      [&tooDeep](int depth, engine::Json::parse_event_t event, engine::Json&) {
        const bool opens =
            event == engine::Json::parse_event_t::object_start || event == engine::Json::parse_event_t::array_start;
        // The outermost container opens at depth 0, so 32 levels open at depths 0 to 31, and the
        // 33rd, at 32, sets the flag.
        if (opens && depth >= kMaxNesting) tooDeep = true;
        // Plain values inside the 32nd level are themselves at depth 32, so the limit is included
        // here.
        return depth <= kMaxNesting;
      },
      false);
  // Tested first, because dropping the deep values can leave a tree that passes the later checks.
  if (tooDeep) return Fail("the file is damaged (nested more than " + std::to_string(kMaxNesting) + " levels deep)");
  if (j.is_discarded()) return Fail("the file is damaged (not JSON)");
  if (!j.is_object()) return Fail("the file is damaged (not a yard)");
  if (!j.contains("format") || !j["format"].is_number_integer()) return Fail("the file has no format number");
  const long long format = j["format"].get<long long>();
  if (format > kYardFormat)
    return Fail("the file is of format " + std::to_string(format) + ", newer than this game reads (" +
                std::to_string(kYardFormat) + ")");
  if (format < 1) return Fail("the file has an unknown format (" + std::to_string(format) + ")");
  GameMap map;
  if (!j.value("map", engine::Json()).is_string() || !YardEnum(j["map"].get<std::string>(), map))
    return Fail("the file names a map this game does not have");
  if (j.contains("name") && !j["name"].is_string()) return Fail("the file's name is not text");
  if (!j.value("objects", engine::Json()).is_array()) return Fail("the file lists no objects");
  const engine::Json& objects = j["objects"];
  for (std::size_t i = 0; i < objects.size(); ++i)
    if (std::string why = CheckObject(objects[i], i, objects.size()); !why.empty()) return Fail(why);
  if (j.contains("tools")) {
    if (!j["tools"].is_array()) return Fail("the file's tools are malformed");
    for (const engine::Json& t : j["tools"])
      if (std::string why = CheckTool(t, objects.size()); !why.empty()) return Fail(why);
  }
  YardRead r;
  r.ok = true;
  // `objects` refers into j, so the move has to wait until the checks that use it are done.
  r.yard = std::move(j);
  return r;
}

YardRead ReadYardFile(const std::string& path) {
  // Any file may be dropped on the window: a FIFO would block the game, a device or a film
  // dropped by mistake would be read whole into memory.
  constexpr std::size_t kMaxYardBytes = 16 << 20;
  struct stat st {};
  // stat comes before the open, since opening a FIFO for reading waits for a writer.
  if (::stat(path.c_str(), &st) != 0) return Fail("the file cannot be read");
  if (!S_ISREG(st.st_mode)) return Fail("it is not a file");
  if (static_cast<std::size_t>(st.st_size) > kMaxYardBytes)
    return Fail("the file is larger than 16 MiB, which no yard is");
  std::ifstream in(path, std::ios::binary);
  if (!in) return Fail("the file cannot be read");
  // The extra byte shows when a file of exactly 16 MiB has grown since stat: gcount then exceeds
  // the limit. Reaching the end early is normal and sets failbit but not badbit, so only bad()
  // counts as an error.
  std::string text(static_cast<std::size_t>(st.st_size) + 1, '\0');
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  if (in.bad() || static_cast<std::size_t>(in.gcount()) > kMaxYardBytes) return Fail("the file cannot be read");
  // Without this cut the unused zero bytes would be parsed as part of the text.
  text.resize(static_cast<std::size_t>(in.gcount()));
  return ReadYardText(text);
}

}  // namespace game
