#pragma once
// Scene-object lookups and activation, colour and text helpers that many behaviours share.
#include <algorithm>
#include <cctype>
#include <exception>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/math.h"
#include "engine/random.h"
#include "engine/serialize_fwd.h"
#include "engine/transform.h"

namespace game {

enum class DayOfWeek : std::int32_t { Sunday = 0, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

class StaticVariable {
 public:
  static inline bool isLoaded = false;
  static inline const std::string DATA_PLAYER = "player.data";
  static inline const std::string DATA_SOUND = "sound.data";

  // --- called by the game ---
  static void SetActive(engine::Transform* _object, bool _active);
  // False for none; else whether the object and all its parents are active.
  static bool IsActive(const engine::Transform* target);
  // The first direct child whose name equals `aName` exactly; none when there is none.
  static engine::Transform* FindChildByParent(const engine::Transform* aParent, std::string_view aName);
  static engine::Transform* FindChildByParent(const engine::GameObject* aParent, std::string_view aName);
  // The child (or "a/b" path) below `aParent`, else the first hit of the same search in each
  // direct child in turn.
  static engine::Transform* FindChildByRecursion(const engine::Transform* aParent, std::string_view aName);
  // "#" + hex as an HTML colour (3, 4, 6 or 8 hex digits); opaque white, with an error line,
  // when it does not parse.
  static engine::Color toColor(std::string_view hex);
  // One blank before every upper-case letter except the first character: "TimeBomb" reads
  // "Time Bomb", "AK47" reads "A K47". Not re-entrant (one shared builder).
  static std::string AddSpaceBeforeUppercase(std::string_view input);
  // The value that `value` names, matched without regard to case; `defaultValue` when it is
  // empty or names no value. The enumeration's names must be registered with the loader.
  template <class T>
  static T ToEnum(std::string_view value, T defaultValue);

  // --- kept for scene controls and tools ---
  static void PromiseFunction(const std::function<void()>& success, const std::function<void()>& error);
  template <class T>
  static void Shuffle(std::vector<T>& list);
  template <class T>
  static std::vector<T> Add(const std::vector<T>& array, const T& item);
  template <class T>
  static std::vector<T> OnlyAdd(const std::vector<T>& array, const T& item);
  template <class T>
  static bool Compare(const T& x, const T& y) {
    return x == y;
  }
  // A uniformly chosen element; the type's default for an empty array.
  template <class T>
  static T GetOnce(const std::vector<T>& array);
  // Rotate right by one in place (the last becomes the first); false for an empty array.
  template <class T>
  static bool SetToFirst(std::vector<T>& array);
  // Rotate left by one in place; false for an empty array.
  template <class T>
  static bool SetToLast(std::vector<T>& array);
  template <class T>
  static void Log(const std::vector<T>& array);
  static bool IsChild(const engine::Transform* parent, std::string_view name);
  // The first component of type T found depth-first below `parent` (not on it).
  template <class T>
  static T* FindChildByRecursion(const engine::Transform* parent);
  static engine::Vec2 position(const engine::GameObject* go);
  // "Jan" to "Dec"; empty (with a warning) outside 1 to 12.
  static std::string ConvertMonthIntToString(int Month);
  static std::string ConvertMonthIntToString(std::string_view Month);
  static DayOfWeek ConvertDateTimeToDayOfWeek(int year, int month, int day);
  static bool OpenUrl(const std::string& url);

 private:
  static std::string output;
  static const char* const Months[12];
};

// ---------- templates ----------

template <class T>
T StaticVariable::ToEnum(std::string_view value, T defaultValue) {
  auto lower = [](std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
  };
  while (!value.empty() && std::isspace(static_cast<unsigned char>(value.front()))) value.remove_prefix(1);
  while (!value.empty() && std::isspace(static_cast<unsigned char>(value.back()))) value.remove_suffix(1);
  if (value.empty()) return defaultValue;
  const std::string wanted = lower(value);
  for (auto& [name, v] : engine::EnumNames<T>::Table())
    if (lower(name) == wanted) return static_cast<T>(v);
  return defaultValue;
}

template <class T>
void StaticVariable::Shuffle(std::vector<T>& list) {
  const int n = static_cast<int>(list.size());
  for (int i = 0; i + 1 < n; ++i) {
    int j = engine::Random::Range(i, n);
    std::swap(list[static_cast<std::size_t>(i)], list[static_cast<std::size_t>(j)]);
  }
}

template <class T>
std::vector<T> StaticVariable::Add(const std::vector<T>& array, const T& item) {
  std::vector<T> out;
  out.reserve(array.size() + 1);
  out = array;
  out.push_back(item);
  return out;
}

template <class T>
std::vector<T> StaticVariable::OnlyAdd(const std::vector<T>& array, const T& item) {
  if (std::find(array.begin(), array.end(), item) != array.end()) return array;
  return Add(array, item);
}

template <class T>
T StaticVariable::GetOnce(const std::vector<T>& array) {
  if (array.empty()) return T{};
  return array[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(array.size())))];
}

template <class T>
bool StaticVariable::SetToFirst(std::vector<T>& array) {
  if (array.empty()) return false;
  std::rotate(array.rbegin(), array.rbegin() + 1, array.rend());
  return true;
}

template <class T>
bool StaticVariable::SetToLast(std::vector<T>& array) {
  if (array.empty()) return false;
  std::rotate(array.begin(), array.begin() + 1, array.end());
  return true;
}

template <class T>
void StaticVariable::Log(const std::vector<T>& array) {
  for (const T& e : array) {
    if constexpr (std::is_convertible_v<const T&, std::string_view>)
      engine::Log::Info(std::string_view(e));
    else
      engine::Log::Info(std::to_string(e));
  }
}

template <class T>
T* StaticVariable::FindChildByRecursion(const engine::Transform* parent) {
  if (!parent) return nullptr;
  for (engine::Transform* child : parent->children()) {
    if (T* t = child->gameObject().GetComponent<T>()) return t;
    if (T* t = FindChildByRecursion<T>(child)) return t;
  }
  return nullptr;
}

}  // namespace game
