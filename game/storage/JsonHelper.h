#pragma once
// Lists of records as JSON under a "Data" key, and single values wrapped the same way. Errors
// (malformed JSON, values of the wrong kind) are nlohmann-json exceptions that reach the
// caller. T needs to_json/from_json for nlohmann::ordered_json.
#include <string>
#include <string_view>
#include <vector>

#include "engine/json.h"

namespace game {

class JsonHelper {
 public:
  using Json = engine::Json;

  template <class T>
  struct WrapperArray {
    std::vector<T> Data;
    friend void to_json(Json& j, const WrapperArray& w) { j = Json{{"Data", w.Data}}; }
    friend void from_json(const Json& j, WrapperArray& w) {
      // A wrapper without the key reads as empty, as a missing field keeps its default.
      if (auto it = j.find("Data"); it != j.end() && !it->is_null()) w.Data = it->template get<std::vector<T>>();
    }
  };

  template <class T>
  struct Wrapper {
    T Data{};
    friend void to_json(Json& j, const Wrapper& w) { j = Json{{"Data", w.Data}}; }
    friend void from_json(const Json& j, Wrapper& w) {
      if (auto it = j.find("Data"); it != j.end()) w.Data = it->template get<T>();
    }
  };

  // `json` is a WrapperArray: its "Data" list.
  template <class T>
  static std::vector<T> FromJson(std::string_view json) {
    return Json::parse(json).get<WrapperArray<T>>().Data;
  }

  // The JSON of a WrapperArray holding `array`; indented by four when `prettyPrint`.
  template <class T>
  static std::string ToJson(const std::vector<T>& array, bool prettyPrint = false) {
    return Json(WrapperArray<T>{array}).dump(prettyPrint ? 4 : -1);
  }

  // `json` is one bare value (an object, a number, a text...).
  template <class T>
  static T getJson(std::string_view json) {
    return Json::parse(Wrap(json)).get<Wrapper<T>>().Data;
  }

  // `json` is one bare array.
  template <class T>
  static std::vector<T> getJsonArray(std::string_view json) {
    return Json::parse(Wrap(json)).get<WrapperArray<T>>().Data;
  }

 private:
  static std::string Wrap(std::string_view json) {
    std::string s = "{ \"Data\": ";
    s.append(json).append("}");
    return s;
  }
};

}  // namespace game
