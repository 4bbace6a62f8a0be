/*
 * Looks up and switches scene objects, parses colours and turns text, months and dates into
 * display values. The functions are stateless except for one text buffer shared by the calls that
 * space out names. Lookups taking a game object or testing for a child go through the direct-child
 * search, and month text goes through the numeric month lookup. Bad input yields a fallback value
 * rather than an exception, with a log line for colours and months.
 */
#include "util/StaticVariable.h"

#include <charconv>

#include "engine/application.h"

namespace game {

std::string StaticVariable::output;
const char* const StaticVariable::Months[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

void StaticVariable::SetActive(engine::Transform* _object, bool _active) {
  if (_object) _object->gameObject().SetActive(_active);
}

bool StaticVariable::IsActive(const engine::Transform* target) {
  return target && target->gameObject().activeInHierarchy();
}

engine::Transform* StaticVariable::FindChildByParent(const engine::Transform* aParent, std::string_view aName) {
  if (!aParent) return nullptr;
  for (engine::Transform* child : aParent->children())
    if (child->gameObject().name() == aName) return child;
  return nullptr;
}

engine::Transform* StaticVariable::FindChildByParent(const engine::GameObject* aParent, std::string_view aName) {
  return aParent ? FindChildByParent(&aParent->transform(), aName) : nullptr;
}

// Each level is tried whole before going deeper, but the first child's entire subtree is searched
// before the second child's. A match deep under the first child therefore wins over a shallower
// one under the second.
engine::Transform* StaticVariable::FindChildByRecursion(const engine::Transform* aParent, std::string_view aName) {
  if (!aParent) return nullptr;
  if (engine::Transform* found = aParent->Find(aName)) return found;
  for (engine::Transform* child : aParent->children())
    if (engine::Transform* found = FindChildByRecursion(child, aName)) return found;
  return nullptr;
}

engine::Color StaticVariable::toColor(std::string_view hex) {
  auto digit = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  const std::size_t n = hex.size();
  bool ok = n == 3 || n == 4 || n == 6 || n == 8;
  // A leading "#" counts as a bad digit, so callers pass the digits alone.
  for (char c : hex) ok = ok && digit(c) >= 0;
  if (!ok) {
    engine::Log::Error("Invalid hexadecimal color value: " + std::string(hex));
    return engine::Color::White();
  }
  // Alpha starts at 1, so the 3- and 6-digit forms come out opaque.
  float channel[4] = {1, 1, 1, 1};
  const bool shortForm = n <= 4;
  const std::size_t count = shortForm ? n : n / 2;
  for (std::size_t i = 0; i < count; ++i) {
    // Times 17 doubles a single digit: in "F80", 8 becomes 136, the same as "88".
    int v = shortForm ? digit(hex[i]) * 17 : digit(hex[2 * i]) * 16 + digit(hex[2 * i + 1]);
    channel[i] = static_cast<float>(v) / 255.0f;
  }
  return {channel[0], channel[1], channel[2], channel[3]};
}

std::string StaticVariable::AddSpaceBeforeUppercase(std::string_view input) {
  output.clear();
  for (std::size_t i = 0; i < input.size(); ++i) {
    char c = input[i];
    if (i > 0 && c >= 'A' && c <= 'Z') output.push_back(' ');
    output.push_back(c);
  }
  return output;
}

// An exception from `success` stops here, whether or not there is an `error` to call; one thrown
// by `error` itself reaches the caller.
void StaticVariable::PromiseFunction(const std::function<void()>& success, const std::function<void()>& error) {
  if (!success) return;
  try {
    success();
  } catch (...) {
    if (error) error();
  }
}

bool StaticVariable::IsChild(const engine::Transform* parent, std::string_view name) {
  return FindChildByParent(parent, name) != nullptr;
}

engine::Vec2 StaticVariable::position(const engine::GameObject* go) {
  if (!go) return {};
  engine::Vec3 p = go->transform().position();
  return {p.x, p.y};
}

std::string StaticVariable::ConvertMonthIntToString(int Month) {
  if (Month < 1 || Month > 12) {
    engine::Log::Warning("There is no month " + std::to_string(Month));
    return {};
  }
  return Months[Month - 1];
}

std::string StaticVariable::ConvertMonthIntToString(std::string_view Month) {
  int m = 0;
  auto [end, err] = std::from_chars(Month.data(), Month.data() + Month.size(), m);
  // The whole text must be a number: "07" gives "Jul", while "7a", " 7" and an empty text are
  // refused.
  if (err != std::errc() || end != Month.data() + Month.size()) {
    engine::Log::Warning("There is no month " + std::string(Month));
    return {};
  }
  return ConvertMonthIntToString(m);
}

DayOfWeek StaticVariable::ConvertDateTimeToDayOfWeek(int year, int month, int day) {
  // Sakamoto's method, Sunday = 0.
  static const int t[] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
  if (month < 1 || month > 12) return DayOfWeek::Sunday;
  // January and February count with the previous year, which puts the leap day at the end. For 1
  // March 2024 the sum is 2024 + 506 - 20 + 5 + 2 + 1 = 2518, and 2518 % 7 = 5, Friday.
  int y = month < 3 ? year - 1 : year;
  int d = (y + y / 4 - y / 100 + y / 400 + t[month - 1] + day) % 7;
  // In C++ the remainder of a negative sum is negative, so it is shifted back into 0 to 6.
  return static_cast<DayOfWeek>(d < 0 ? d + 7 : d);
}

bool StaticVariable::OpenUrl(const std::string& url) { return engine::Application::OpenURL(url); }

}  // namespace game
