/*
 * Keeps yards as JSON files in a folder, one file to a slot, and lists, saves, renames, deletes,
 * imports and exports them. A new yard's body gets its format, name and date in Stamp, then goes
 * to disk through Write. Renaming, importing and exporting read the file with ReadYardFile first,
 * so a file that fails its checks is never written on. No state is held between calls: the folder
 * is the list, and failures come back as false with a text in `error`.
 */
#include "yards/YardSlots.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/application.h"
#include "engine/json.h"
#include "engine/log.h"
#include "storage/AtomicFile.h"
#include "yards/YardFormat.h"

namespace game {
namespace fs = std::filesystem;
namespace {

// The time is UTC. The result with its closing null must fit the 40 bytes, since strftime leaves
// the buffer undefined otherwise; the longer format used here needs 17.
std::string Now(const char* format) {
  const std::time_t t = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm tm{};
  gmtime_r(&t, &tm);
  char text[40];
  std::strftime(text, sizeof text, format, &tm);
  return text;
}

bool Write(const std::string& path, const engine::Json& yard, std::string& error) {
  std::error_code ec;
  // `ec` is not looked at: a folder that could not be made shows up as the failed write below,
  // with its cause.
  fs::create_directories(fs::path(path).parent_path(), ec);
  std::string cause;
  if (storage::ReplaceFile(path, yard.dump(1) + "\n", cause)) return true;
  error = "cannot write '" + path + "': " + cause;
  return false;
}

// A file name no slot has yet: the time of saving, and a number when that is taken.
std::string NewSlotPath(const std::string& folder) { return FreeJsonPath(folder, "yard-" + Now("%Y%m%d-%H%M%S")); }

engine::Json Stamp(engine::Json body, const std::string& name) {
  engine::Json y = engine::Json::object();
  y["format"] = kYardFormat;
  y["name"] = name;
  y["date"] = Now("%Y-%m-%d %H:%M");
  // Keys of the body go in last, so a "format", "name" or "date" it already carries replaces the
  // stamped one.
  for (auto& [k, v] : body.items()) y[k] = std::move(v);
  return y;
}

}  // namespace

std::string FreeJsonPath(const std::string& folder, const std::string& stem) {
  std::string path = (fs::path(folder) / (stem + ".json")).string();
  // symlink_status: a dangling link takes its name too. A folder that cannot be searched (left
  // by a run with sudo) ends the search at the first name; writing there then fails, and says so.
  std::error_code ec;
  // Counting starts at 2: with "a.json" and "a-2.json" taken, the result is "a-3.json".
  for (int n = 2; fs::exists(fs::symlink_status(path, ec)); ++n)
    path = (fs::path(folder) / (stem + "-" + std::to_string(n) + ".json")).string();
  return path;
}

std::string YardsFolder() { return (fs::path(engine::Application::persistentDataPath()) / "yards").string(); }

std::vector<YardSlot> ListYards(const std::string& folder) {
  std::vector<YardSlot> out;
  std::error_code ec;
  fs::directory_iterator it(folder, ec);
  // A folder that does not exist yet is simply an empty list, without a warning.
  if (ec && ec != std::errc::no_such_file_or_directory)
    engine::Log::Warning("Yards: the folder '" + folder + "' cannot be read (" + ec.message() +
                         "); no slots are listed");
  for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
    const fs::directory_entry& e = *it;
    if (!e.is_regular_file(ec) || e.path().extension() != ".json") continue;
    YardSlot s;
    s.file = e.path().string();
    s.name = e.path().stem().string();
    YardRead read = ReadYardFile(s.file);
    // A file that cannot be used is still listed, under its file name and with the reason.
    s.readable = read.ok;
    s.reason = read.reason;
    if (read.ok) {
      s.name = read.yard.value("name", s.name);
      s.map = read.yard["map"].get<std::string>();
      s.date = read.yard.value("date", std::string());
      s.objects = read.yard["objects"].size();
    }
    out.push_back(std::move(s));
  }
  // Slot names carry the time of saving, so descending paths put the newest first: "-130000" comes
  // before "-120000" of the same day.
  std::sort(out.begin(), out.end(), [](const YardSlot& a, const YardSlot& b) { return a.file > b.file; });
  return out;
}

bool SaveYardSlot(const std::string& folder, engine::Json body, const std::string& name, std::string& file,
                  std::string& error) {
  std::error_code ec;
  fs::create_directories(folder, ec);
  file = NewSlotPath(folder);
  return Write(file, Stamp(std::move(body), name), error);
}

// The date is stamped anew but the path stays, so the slot keeps its place in the list.
bool OverwriteYardSlot(const std::string& file, engine::Json body, const std::string& name, std::string& error) {
  return Write(file, Stamp(std::move(body), name), error);
}

// Changes only the name inside the file; path and date stay.
bool RenameYardSlot(const std::string& file, const std::string& name, std::string& error) {
  YardRead read = ReadYardFile(file);
  if (!read.ok) {
    error = "'" + file + "' is not renamed: " + read.reason;
    return false;
  }
  read.yard["name"] = name;
  return Write(file, read.yard, error);
}

bool DeleteYardSlot(const std::string& file, std::string& error) {
  std::error_code ec;
  // A file that was not there also returns false, but with `ec` clear, so the message then has no
  // cause.
  if (fs::remove(file, ec)) return true;
  error = "cannot delete '" + file + "'" + (ec ? ": " + ec.message() : "");
  return false;
}

bool ImportYardFile(const std::string& folder, const std::string& source, std::string& file, std::string& error) {
  YardRead read = ReadYardFile(source);
  if (!read.ok) {
    error = "'" + source + "' cannot be opened: " + read.reason;
    return false;
  }
  if (!read.yard.contains("name")) read.yard["name"] = fs::path(source).stem().string();
  std::error_code ec;
  fs::create_directories(folder, ec);
  file = NewSlotPath(folder);
  return Write(file, read.yard, error);
}

bool ExportYardSlot(const std::string& file, const std::string& target, std::string& error) {
  YardRead read = ReadYardFile(file);
  if (!read.ok) {
    error = "'" + file + "' is not exported: " + read.reason;
    return false;
  }
  return Write(target, read.yard, error);
}

}  // namespace game
