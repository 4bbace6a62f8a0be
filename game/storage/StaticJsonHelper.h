#pragma once
// Bare JSON arrays and values read through an "array" wrapper key. Errors are nlohmann-json
// exceptions that reach the caller. T needs from_json for nlohmann::ordered_json.
#include <string>
#include <string_view>
#include <vector>

#include "engine/json.h"

namespace game {

class StaticJsonHelper {
 public:
  using Json = engine::Json;

  template <class T>
  struct Wrapper {
    std::vector<T> array;
    friend void from_json(const Json& j, Wrapper& w) {
      if (auto it = j.find("array"); it != j.end() && !it->is_null()) w.array = it->template get<std::vector<T>>();
    }
  };

  template <class T>
  struct Wrapper2 {
    T array{};
    friend void from_json(const Json& j, Wrapper2& w) {
      if (auto it = j.find("array"); it != j.end()) w.array = it->template get<T>();
    }
  };

  // `json` is one bare array.
  template <class T>
  static std::vector<T> getJsonArray(std::string_view json) {
    return Json::parse(Wrap(json)).get<Wrapper<T>>().array;
  }

  // `json` is one bare value. Every occurrence of "error" is removed from the text first,
  // wherever it stands, string values included.
  template <class T>
  static T getJson(std::string_view json) {
    return Json::parse(Wrap(RemoveError(json))).get<Wrapper2<T>>().array;
  }

 private:
  static std::string RemoveError(std::string_view json) {
    constexpr std::string_view word = "error";
    std::string out;
    out.reserve(json.size());
    for (std::size_t i = 0; i < json.size();) {
      if (json.substr(i, word.size()) == word) {
        i += word.size();
      } else {
        out += json[i++];
      }
    }
    return out;
  }
  static std::string Wrap(std::string_view json) {
    std::string s = "{ \"array\": ";
    s.append(json).append("}");
    return s;
  }
};

}  // namespace game
