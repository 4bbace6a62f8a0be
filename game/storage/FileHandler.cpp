/*
 * Resolves names under the application's data folder, moves whole files in and out of memory, and
 * picks values out of loose text. Writes go through WriteFile, which turns a failed
 * storage::ReplaceFile into an exception, and reads go through ReadFile. The JSON templates in the
 * header build on these two and on GetPath. No state is kept between calls.
 */
#include "storage/FileHandler.h"

#include <sys/stat.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

#include "engine/application.h"
#include "storage/AtomicFile.h"
#include "storage/OptimizeComponent.h"
#include "storage/StorageError.h"

namespace game {

std::string FileHandler::GetPath(std::string_view filename) {
  return OptimizeComponent::GetStringOptimize(engine::Application::dataPath(), "/", filename);
}

void FileHandler::WriteFile(const std::string& path, std::string_view content) {
  std::string cause;
  if (!storage::ReplaceFile(path, content, cause)) throw StorageError("Can't write " + path + ": " + cause);
}

void FileHandler::SaveFile(std::string_view content, std::string_view filename) {
  std::string path = GetPath(filename);
  engine::Log::Info(path);
  WriteFile(path, content);
}

bool FileHandler::Exists(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string FileHandler::ReadFile(const std::string& path) {
  // Without this test a missing file would reach the throw below instead of reading as empty text.
  if (!Exists(path)) return {};
  std::ifstream in(path, std::ios::binary);
  if (!in) throw StorageError("Can't read " + path + ": " + std::strerror(errno));
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) throw StorageError("Can't read " + path);
  return std::move(text).str();
}

std::string FileHandler::Between(std::string_view STR, std::string_view FirstString, std::string_view LastString) {
  std::string s;
  s.reserve(STR.size());
  // Only STR is stripped, so a marker that holds a space or a quote finds nothing. {"id": 7, "x":
  // 1} becomes {id:7,x:1}; with the markers id: and , the result is 7.
  for (char c : STR)
    if (!std::isspace(static_cast<unsigned char>(c)) && c != '"') s += c;
  std::size_t a = s.find(FirstString);
  if (a == std::string::npos) return {};
  std::size_t start = a + FirstString.size();
  std::size_t b = s.find(LastString, start);
  if (b == std::string::npos) return {};
  return s.substr(start, b - start);
}

std::map<std::string, std::string> FileHandler::GetDict(std::string_view stringValue) {
  std::vector<std::string> pieces;
  std::string piece;
  for (char c : stringValue) {
    if (c == ':' || c == ',') {
      if (!piece.empty()) pieces.push_back(std::move(piece));
      piece.clear();
    } else {
      piece += c;
    }
  }
  if (!piece.empty()) pieces.push_back(std::move(piece));
  std::map<std::string, std::string> dict;
  // Testing i + 1 keeps pieces[i + 1] in range: a:1,a:2,b gives five pieces and the single entry a
  // = 2.
  for (std::size_t i = 0; i + 1 < pieces.size(); i += 2) dict[pieces[i]] = pieces[i + 1];
  return dict;
}

}  // namespace game
