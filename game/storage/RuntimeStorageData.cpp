/*
 * Keeps the sound and player records in memory and moves them to and from two enciphered files in
 * the persistent data folder. Loading takes a stored record if it can be read and a default one
 * otherwise, noting a failed read in _failedReads. Saving consults that note before it replaces a
 * file, so defaults do not silently overwrite data that could not be read. The paths are built on
 * first use by EnsurePaths, which must run before _path, _dataSound or _dataPlayer is used.
 */
#include "storage/RuntimeStorageData.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <exception>
#include <fstream>
#include <sstream>
#include <type_traits>
#include <vector>

#include "engine/application.h"
#include "engine/json.h"
#include "engine/log.h"
#include "storage/AtomicFile.h"
#include "storage/HashLib.h"
#include "storage/OptimizeComponent.h"
#include "storage/StorageError.h"
#include "storage/StorageLog.h"

namespace game {

namespace {

// The logical names, as StaticVariable holds them (see StorageLog.h for why not from there).
constexpr std::string_view DATA_SOUND = "sound.data";
constexpr std::string_view DATA_PLAYER = "player.data";

using DATATYPE = RuntimeStorageData::DATATYPE;

// Ties a record type to its enum value. Any type other than SoundSerializable counts as PLAYER, so
// a third record type needs its own branch here.
template <class T>
constexpr DATATYPE TypeOf() {
  if constexpr (std::is_same_v<T, SoundSerializable>)
    return DATATYPE::SOUND;
  else
    return DATATYPE::PLAYER;
}

// The empty path, which GetPath gives for NULL_, is not a file.
bool IsRegularFile(const std::string& path) {
  struct stat st {};
  return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// Throws on failure; ReadDataExist turns that into a FailedRead::Unopenable note.
std::string ReadWholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw StorageError(std::string("open: ") + std::strerror(errno));
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) throw StorageError("read failed");
  return std::move(text).str();
}

}  // namespace

bool RuntimeStorageData::IsReady() { return Sound.has_value() && Player.has_value(); }

// Both records are replaced, whatever they held. One stays empty only if its default could not be
// constructed, since an absent or unreadable file falls back to the default.
void RuntimeStorageData::ReadData() {
  Sound = ReadData<SoundSerializable>(DATATYPE::SOUND);
  Player = ReadData<PlayerSerializable>(DATATYPE::PLAYER);
  storage::LogSuccess("Load all data in game");
}

// Resets the records in memory only; the files keep their old content until the next save.
void RuntimeStorageData::CreateData() {
  Sound = ReadNew<SoundSerializable>(DATATYPE::SOUND);
  Player = ReadNew<PlayerSerializable>(DATATYPE::PLAYER);
  storage::LogSuccess("Load all data in game");
}

bool RuntimeStorageData::SaveAllData() {
  // The path members are passed straight to SaveData below and are empty until this has run.
  EnsurePaths();
  // Both saves run before either result is looked at, so a failure with the sound file does not
  // keep the player from being saved.
  bool sound = SaveData(_dataSound, Sound);
  bool player = SaveData(_dataPlayer, Player);
  if (!sound || !player) return false;
  storage::LogSuccess("Save all data in game");
  return true;
}

// T and dataType must name the same record; a mismatch such as SoundSerializable with PLAYER gives
// no value rather than the wrong file's content.
template <class T>
std::optional<T> RuntimeStorageData::ReadData(DATATYPE dataType) {
  if (dataType != TypeOf<T>()) return std::nullopt;
  const std::string path = GetPath(dataType);
  // A missing file is no failed read: it leaves no note in _failedReads, so the first save can
  // create the file unhindered.
  if (IsRegularFile(path)) {
    if (std::optional<T> stored = ReadDataExist<T>(path)) return stored;
  }
  return GetDataDefault<T>(dataType);
}

template <class T>
std::optional<T> RuntimeStorageData::ReadNew(DATATYPE dataType) {
  return GetDataDefault<T>(dataType);
}

// Constructing T can run platform code, as the player record asks for the device identifier. An
// exception from it becomes an empty optional, which leaves IsReady false.
template <class T>
std::optional<T> RuntimeStorageData::GetDataDefault(DATATYPE dataType) {
  if (dataType != TypeOf<T>()) return std::nullopt;
  try {
    return T{};
  } catch (const std::exception& e) {
    engine::Log::Info(e.what());
    return std::nullopt;
  }
}

template <class T>
std::string RuntimeStorageData::ToJson(const T& data) {
  return storage::RecordJson(data).dump();
}

// True means that nothing went wrong, not that a file was written: an empty optional and a record
// whose JSON is "{}" also give true.
template <class T>
bool RuntimeStorageData::SaveData(const std::string& path, const std::optional<T>& data) {
  if (!data) return true;
  std::string json;
  try {
    json = ToJson(*data);
  } catch (const std::exception& e) {
    // A text field that is not valid UTF-8 cannot become JSON.
    storage::LogError("Can't save " + path + ": " + e.what());
    return false;
  }
  if (json.empty() || json == "{}") return true;
  // Must come before ReplaceFile, which would otherwise overwrite the only copy of a file that
  // could not be read.
  if (!MakeRoomToSave(path)) return false;
  storage::LogSuccess(json);
  std::string content;
  try {
    // The nesting must mirror ReadDataText: Base64 of the JSON inside, the cipher with its own
    // Base64 outside. Changing one side alone makes stored files unreadable.
    content = HashLib::EncryptAndDeviceID(HashLib::Base64Encode(json));
  } catch (const std::exception& e) {
    storage::LogError("Can't save " + path + ": " + e.what());
    return false;
  }
  std::string cause;
  if (!storage::ReplaceFile(path, content, cause)) {
    storage::LogError("Can't save " + path + ": " + cause);
    return false;
  }
  return true;
}

// Notes how the read ended, for MakeRoomToSave to act on later. A file that cannot be opened may
// still hold good data and is marked Unopenable; one that was read but did not decode is marked
// Undecodable.
template <class T>
std::optional<T> RuntimeStorageData::ReadDataExist(const std::string& path) {
  std::string text;
  try {
    text = ReadWholeFile(path);
  } catch (const std::exception& e) {
    engine::Log::Info("Can't read " + path + ": " + e.what());
    _failedReads[path] = FailedRead::Unopenable;
    return std::nullopt;
  }
  std::optional<T> record = ReadDataText<T>(text, path);
  // A good read clears the note of an earlier failure, so saving to this path is allowed again.
  if (record)
    _failedReads.erase(path);
  else
    _failedReads[path] = FailedRead::Undecodable;
  return record;
}

// Decides whether a save may replace the file at path. Without a noted failure it may. An
// unopenable file blocks saving, while an undecodable one is first renamed so that its bytes
// survive the save.
bool RuntimeStorageData::MakeRoomToSave(const std::string& path) {
  auto failed = _failedReads.find(path);
  if (failed == _failedReads.end()) return true;
  switch (failed->second) {
    case FailedRead::Unopenable:
      engine::Log::Warning("Can't save " + path + ": the stored file could not be read, so it is left as it is");
      // The changed state makes later saves fail quietly, so repeated saving logs this warning
      // once and not every time.
      failed->second = FailedRead::UnopenableWarned;
      return false;
    case FailedRead::UnopenableWarned:
      return false;
    case FailedRead::Undecodable:
      break;
  }
  std::string aside;
  bool nameIsFree = false;
  for (int n = 0; n < 1000 && !nameIsFree; ++n) {
    // Tries path.bad, then path.bad.1 up to path.bad.999. A free name is needed because rename
    // replaces an existing target, which would lose an earlier kept file.
    aside = n == 0 ? path + ".bad" : path + ".bad." + std::to_string(n);
    struct stat st {};
    // lstat also sees a link whose target is gone, so such a name counts as taken. Only ENOENT
    // proves a name free; another error, such as a denied lookup, does not.
    nameIsFree = ::lstat(aside.c_str(), &st) != 0 && errno == ENOENT;
  }
  const char* cause = nullptr;
  if (!nameIsFree)
    cause = "no free name";
  else if (::rename(path.c_str(), aside.c_str()) != 0 && errno != ENOENT)  // gone already: nothing to keep
    cause = std::strerror(errno);
  // The note stays in _failedReads on this way out, so the next save tries again to move the file
  // aside.
  if (cause) {
    engine::Log::Warning("Can't save " + path + ": the unreadable stored file could not be kept aside (" +
                         std::string(cause) + ")");
    return false;
  }
  engine::Log::Warning("The stored file " + path + " could not be read; it is kept as " + aside);
  // With the old file out of the way the guard ends, and later saves replace the new file
  // directly.
  _failedReads.erase(failed);
  return true;
}

// Undoes the steps of SaveData in reverse: outer Base64 and cipher, inner Base64, JSON, record.
// Whatever is thrown on the way is logged and becomes an empty optional, so damaged content cannot
// break loading. The where text serves only the log line.
template <class T>
std::optional<T> RuntimeStorageData::ReadDataText(std::string_view fileText, std::string_view where) {
  try {
    std::string json = HashLib::Base64Decode(HashLib::DecryptAndDeviceID(fileText));
    return storage::RecordJson::parse(json).get<T>();
  } catch (const std::exception& e) {
    // Parse errors, numbers out of range, fields of the wrong kind, cipher and Base64 errors.
    engine::Log::Info("Can't read " + std::string(where) + ": " + e.what());
  } catch (...) {
    engine::Log::Info("Can't read " + std::string(where) + ": unknown error");
  }
  return std::nullopt;
}

// NULL_ gives the empty path, which IsRegularFile and DeleteData both turn away.
std::string RuntimeStorageData::GetPath(DATATYPE dataType) {
  EnsurePaths();
  switch (dataType) {
    case DATATYPE::PLAYER:
      return _dataPlayer;
    case DATATYPE::SOUND:
      return _dataSound;
    case DATATYPE::NULL_:
      break;
  }
  return {};
}

// Removes one stored file but leaves the record in memory, so a later SaveAllData can write the
// file again.
void RuntimeStorageData::DeleteData(DATATYPE dataType) {
  const std::string path = GetPath(dataType);
  struct stat st {};
  // lstat looks at the entry itself: a link is accepted and unlink then removes the link, not its
  // target. Folders are refused here.
  if (path.empty() || ::lstat(path.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) {
    storage::LogError("Can't delete " + path + " because it's not found!");
    return;
  }
  if (::unlink(path.c_str()) != 0) {
    storage::LogError("Can't delete " + path + ": " + std::strerror(errno));
    return;
  }
  storage::LogSuccess("Delete " + path + " success!");
}

// Deletes the regular files directly inside the data folder, not just the two records: files kept
// aside as .bad go too. Subfolders and the records in memory stay.
void RuntimeStorageData::DeletaData() {
  EnsurePaths();
  // Holding the folder open ties the listing and the deletions to the same folder, even if its
  // path is renamed meanwhile. O_DIRECTORY makes the open fail for anything but a folder.
  int dirFd = ::open(_path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirFd < 0) {
    storage::LogError("Can't delete the files of " + _path + ": " + std::strerror(errno));
    return;
  }
  // Names first, deletions after: removing entries while reading the folder is unspecified.
  std::vector<std::string> names;
  // The stream takes over the descriptor it is given and closedir closes it, so it gets a
  // duplicate; dirFd must stay open for the deletions below.
  if (DIR* dir = ::fdopendir(::dup(dirFd))) {
    while (const dirent* entry = ::readdir(dir)) {
      std::string_view name = entry->d_name;
      if (name != "." && name != "..") names.emplace_back(name);
    }
    ::closedir(dir);
  }
  for (const std::string& name : names) {
    // Relative to the open folder and without following links: a link is not a regular file,
    // so neither it nor what it points at is touched.
    struct stat st {};
    if (::fstatat(dirFd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode)) continue;
    // Used for log lines only; the deletion goes by dirFd and name. No separator is added because
    // _path already ends in one.
    const std::string path = OptimizeComponent::GetStringOptimize(_path, name);
    if (::unlinkat(dirFd, name.c_str(), 0) != 0) {
      storage::LogError("Can't delete " + path + ": " + std::strerror(errno));
      // One file that cannot be deleted does not stop the rest.
      continue;
    }
    storage::LogSuccess("Delete " + path + " success!");
  }
  ::close(dirFd);
}

// Derives both file names by hashing the logical names together with the pass-phrase, so they come
// out the same on every run of a build.
void RuntimeStorageData::InitPaths() {
  const std::string folder = engine::Application::persistentDataPath();
  // Every piece, hashing included, is built before a join: the joins share one builder.
  const std::string soundName = HashLib::GetHashStringAndDeviceID(DATA_SOUND);
  const std::string playerName = HashLib::GetHashStringAndDeviceID(DATA_PLAYER);
  _path = OptimizeComponent::GetStringOptimize(folder, "/");
  _dataSound = OptimizeComponent::GetStringOptimize(folder, "/", soundName);
  _dataPlayer = OptimizeComponent::GetStringOptimize(folder, "/", playerName);
  // Set last: if hashing or a join throws, the flag stays false and the next EnsurePaths starts
  // over.
  pathsReady_ = true;
}

void RuntimeStorageData::EnsurePaths() {
  if (!pathsReady_) InitPaths();
}

// The template bodies are in this source file, so code that sees just the header can link only to
// the instantiations listed here. A new record type needs its own line for every template below.
template std::optional<SoundSerializable> RuntimeStorageData::ReadData<SoundSerializable>(DATATYPE);
template std::optional<PlayerSerializable> RuntimeStorageData::ReadData<PlayerSerializable>(DATATYPE);
template std::optional<SoundSerializable> RuntimeStorageData::ReadNew<SoundSerializable>(DATATYPE);
template std::optional<PlayerSerializable> RuntimeStorageData::ReadNew<PlayerSerializable>(DATATYPE);
template std::optional<SoundSerializable> RuntimeStorageData::GetDataDefault<SoundSerializable>(DATATYPE);
template std::optional<PlayerSerializable> RuntimeStorageData::GetDataDefault<PlayerSerializable>(DATATYPE);
template bool RuntimeStorageData::SaveData<SoundSerializable>(const std::string&,
                                                              const std::optional<SoundSerializable>&);
template bool RuntimeStorageData::SaveData<PlayerSerializable>(const std::string&,
                                                               const std::optional<PlayerSerializable>&);
template std::optional<SoundSerializable> RuntimeStorageData::ReadDataExist<SoundSerializable>(const std::string&);
template std::optional<PlayerSerializable> RuntimeStorageData::ReadDataExist<PlayerSerializable>(const std::string&);
template std::optional<SoundSerializable> RuntimeStorageData::ReadDataText<SoundSerializable>(std::string_view,
                                                                                              std::string_view);
template std::optional<PlayerSerializable> RuntimeStorageData::ReadDataText<PlayerSerializable>(std::string_view,
                                                                                                std::string_view);
template std::string RuntimeStorageData::ToJson<SoundSerializable>(const SoundSerializable&);
template std::string RuntimeStorageData::ToJson<PlayerSerializable>(const PlayerSerializable&);

}  // namespace game
