#pragma once
// Stored preferences: string, integer and float values under string keys, kept in one JSON
// file in the configuration folder. Writes are atomic (a temporary file beside it, flushed,
// then renamed over it). A missing, unreadable or corrupt file gives the defaults with one
// warning, and the file is left as it is until the next write.
#include <map>
#include <string>
#include <variant>

namespace engine {

class PrefsStore {
 public:
  // Reads `path` at once. An empty path keeps everything in memory (never written). A file that
  // is there but fails to read gives defaults and one warning, and is never written over: a
  // corrupt one is moved aside to "<path>.bad" (or the next free "<path>.bad.N") before the
  // first save; one that cannot be opened, or is not a regular file, is left alone and the
  // preferences of this run are not saved.
  explicit PrefsStore(std::string path);

  int GetInt(const std::string& key, int def = 0) const;
  float GetFloat(const std::string& key, float def = 0) const;
  std::string GetString(const std::string& key, const std::string& def = "") const;
  bool HasKey(const std::string& key) const;
  void SetInt(const std::string& key, int v);
  void SetFloat(const std::string& key, float v);
  void SetString(const std::string& key, const std::string& v);
  void DeleteKey(const std::string& key);
  void DeleteAll();
  // Writes the file when something changed since the last write. The engine also calls it at
  // the end of every frame that changed a value and when the application quits. Returns
  // false (and logs the cause) when the write failed; the old file is kept then.
  bool Save();
  bool dirty() const { return dirty_; }
  // The engine's end-of-frame write: like Save, but after a failed write it waits for the next
  // change instead of retrying (and logging) every frame.
  void SaveIfChanged() {
    if (dirty_ && !blocked_) blocked_ = !Save();
  }
  const std::string& path() const { return path_; }

 private:
  using Value = std::variant<int, float, std::string>;
  enum class Stored { Fine, Corrupt, Unreadable, UnreadableWarned };
  // False when the stored file must not be written over; the reason has been logged.
  bool MakeRoomToSave();
  std::string path_;
  Stored stored_ = Stored::Fine;
  std::map<std::string, Value> values_;
  bool dirty_ = false;
  bool blocked_ = false;
};

// The current context's store.
class PlayerPrefs {
 public:
  static int GetInt(const std::string& key, int def = 0);
  static float GetFloat(const std::string& key, float def = 0);
  static std::string GetString(const std::string& key, const std::string& def = "");
  static bool HasKey(const std::string& key);
  static void SetInt(const std::string& key, int v);
  static void SetFloat(const std::string& key, float v);
  static void SetString(const std::string& key, const std::string& v);
  static void DeleteKey(const std::string& key);
  static void DeleteAll();
  static bool Save();
};

// Writes `data` to `path` atomically: a temporary file in the same folder (made afresh, never
// followed through a link), flushed and synced, then renamed over `path`. With createFolders
// the missing folders of `path` are made first. On failure the old file stays and `error`
// says why.
bool WriteFileAtomic(const std::string& path, const std::string& data, std::string* error, bool createFolders = true);

}  // namespace engine
