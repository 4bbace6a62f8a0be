#pragma once
// General file and text helpers over the application's own data folder (not the persistent
// data folder of the runtime store). The game keeps them for tools and scene controls.
//
// Errors reach the caller: a failed write or read throws StorageError, malformed JSON throws
// the nlohmann-json exception. Writes replace the file atomically (see AtomicFile.h).
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/json.h"
#include "engine/log.h"
#include "storage/JsonHelper.h"

namespace game {

class FileHandler {
 public:
  using Json = engine::Json;

  // The application's data folder + "/" + `filename`.
  static std::string GetPath(std::string_view filename);
  // Creates or replaces the file with `content`.
  static void WriteFile(const std::string& path, std::string_view content);
  // Logs the full path, then writes `content` to GetPath(filename).
  static void SaveFile(std::string_view content, std::string_view filename);
  // A regular file exists at `path`.
  static bool Exists(const std::string& path);
  // The whole text of the file; the empty text when there is no file.
  static std::string ReadFile(const std::string& path);

  template <class T>
  static void SaveToJSON(const T& toSave, std::string_view filename) {
    WriteFile(GetPath(filename), Json(toSave).dump());
  }
  template <class T>
  static void SaveToJSON(const std::vector<T>& toSave, std::string_view filename) {
    std::string path = GetPath(filename);
    engine::Log::Info(path);
    WriteFile(path, JsonHelper::ToJson(toSave));
  }
  // The empty text or exactly "{}" gives T's default value.
  template <class T>
  static T ReadFromJSON(std::string_view filename) {
    std::string content = ReadFile(GetPath(filename));
    if (content.empty() || content == "{}") return T{};
    return Json::parse(content).get<T>();
  }
  // The empty text or exactly "{}" gives an empty list.
  template <class T>
  static std::vector<T> ReadListFromJSON(std::string_view filename) {
    std::string content = ReadFile(GetPath(filename));
    if (content.empty() || content == "{}") return {};
    return JsonHelper::FromJson<T>(content);
  }

  // With all white space and double quotes removed from `STR`, the text after the first
  // `FirstString` up to the next `LastString` after it. The empty text when either is missing.
  static std::string Between(std::string_view STR, std::string_view FirstString, std::string_view LastString);
  // `stringValue` split at ':' and ',' (empty pieces dropped) and taken in key-value pairs; a
  // later pair replaces an earlier one with the same key, and a last key without a value is
  // dropped.
  static std::map<std::string, std::string> GetDict(std::string_view stringValue);
};

}  // namespace game
