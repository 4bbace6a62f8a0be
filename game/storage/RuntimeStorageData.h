#pragma once
// The runtime store: the sound settings and the player record, each kept in memory here and on
// disk as one enciphered file in the persistent data folder (file form: HashLib.h). Files are
// named by the keyed hash text of their logical names, with no extension.
//
// Main thread only. The folder and the two paths are computed on first use and kept for the
// run. Nothing here throws: a missing or damaged file reads as the default record (after a
// line naming the cause) and is left as it is; a failed save keeps the previous file.
//
// A record file that was there but failed to read is never written over: before the first save
// over a file that could be read but not decoded, that file is moved aside to "<name>.bad" (the
// next free "<name>.bad.N" when one is there already), with one warning; a file that could not
// be opened at all is left alone and its record is not saved.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "storage/PlayerSerializable.h"
#include "storage/SoundSerializable.h"

namespace game {

class RuntimeStorageData {
 public:
  // NULL_ stands for the data type NULL, a name the language reserves.
  enum class DATATYPE : std::int32_t { NULL_ = 0, SOUND = 1, PLAYER = 2 };

  // None until ReadData() or CreateData() has run.
  static inline std::optional<SoundSerializable> Sound;
  static inline std::optional<PlayerSerializable> Player;

  // Both records are loaded.
  static bool IsReady();

  // Loads both records from disk (or their defaults) and logs "Load all data in game".
  static void ReadData();
  // Sets both records to fresh defaults and logs "Load all data in game".
  static void CreateData();
  // Saves both records. Logs "Save all data in game" only when neither save failed; a failed
  // save has logged its own cause. Returns false when a save failed.
  static bool SaveAllData();

  // The stored record of `dataType`, or its default when the file is missing or cannot be
  // read, deciphered, decoded or parsed. None when T is not the record of `dataType`.
  template <class T>
  static std::optional<T> ReadData(DATATYPE dataType);
  template <class T>
  static std::optional<T> ReadNew(DATATYPE dataType);
  // A fresh default record; none for NULL_ or when T is not the record of `dataType`.
  template <class T>
  static std::optional<T> GetDataDefault(DATATYPE dataType);

  // Writes `data` as the whole file at `path`, atomically. None, or a record whose JSON is
  // empty or "{}", writes nothing. False only when writing failed; the previous file is then
  // unchanged and the cause has been logged.
  template <class T>
  static bool SaveData(const std::string& path, const std::optional<T>& data);
  template <class T>
  static bool SaveData(const std::string& path, const T& data) {
    return SaveData(path, std::optional<T>(data));
  }

  // Reads and decodes the file at `path`; none (after an information line with the cause)
  // when that fails. Remembers the failure, so that a later save does not destroy the file.
  template <class T>
  static std::optional<T> ReadDataExist(const std::string& path);
  // Decodes a whole file's text, as ReadDataExist does after reading. `where` names the
  // source in the line logged on failure.
  template <class T>
  static std::optional<T> ReadDataText(std::string_view fileText, std::string_view where);
  // The record's compact JSON, keys in field order.
  template <class T>
  static std::string ToJson(const T& data);

  static std::string GetPath(DATATYPE dataType);

  // Deletes the file of `dataType`, or logs "Can't delete <path> because it's not found!".
  static void DeleteData(DATATYPE dataType);
  // Deletes every regular file directly in the persistent data folder (the two stores and
  // anything else lying there). Links and folders are left alone and never followed.
  static void DeletaData();

  // Forgets the folder and the two paths, so that the next use computes them again from the
  // platform's persistent data folder. For tests that point the platform elsewhere.
  static void ResetPaths() {
    pathsReady_ = false;
    _failedReads.clear();
  }

 private:
  // What the last read of a path found when it failed.
  enum class FailedRead : std::int32_t { Undecodable, Unopenable, UnopenableWarned };
  // False when the file at `path` must not be written over (it could not be read, or it could
  // not be moved aside); the reason has been logged.
  static bool MakeRoomToSave(const std::string& path);
  static inline std::map<std::string, FailedRead> _failedReads;
  static void InitPaths();
  static void EnsurePaths();
  static inline bool pathsReady_ = false;
  static inline std::string _path;
  static inline std::string _dataSound;
  static inline std::string _dataPlayer;
};

}  // namespace game
