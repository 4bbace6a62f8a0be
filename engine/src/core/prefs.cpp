/*
 * Holds typed preferences in memory and stores them as one JSON object in a file. The PrefsStore
 * constructor loads the file, the setters change only the map and mark it dirty, and nothing
 * reaches the disk until Save. What the load met decides what Save may do: a file that could not
 * be read is left alone, a corrupt one is first moved aside. Save writes through WriteFileAtomic,
 * and the PlayerPrefs functions forward to the store of the current Context.
 */
#include "engine/prefs.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/context.h"
#include "engine/log.h"

namespace engine {
namespace fs = std::filesystem;

// Writes the data to a temporary file beside path, flushes it and renames it over path. The rename
// replaces the target in one step, so a reader finds either the old content or the new, and a
// failure before it leaves the old file untouched. On false the reason is in error, which may be
// null.
bool WriteFileAtomic(const std::string& path, const std::string& data, std::string* error, bool createFolders) {
  auto fail = [&](const std::string& what) {
    if (error) *error = what;
    return false;
  };
  fs::path target(path);
  std::error_code ec;
  // ec is not looked at: if the folder is still missing, the open below fails and reports it.
  if (createFolders && target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
  std::string tmp = path + ".tmp" + std::to_string(::getpid());
  // A fresh file of our own: whatever lies at the temporary name (a crashed run's leftover, a
  // planted link) is removed, never followed or written through.
  ::unlink(tmp.c_str());
  // O_EXCL makes the open fail if the name was taken again since the unlink. The rename carries
  // mode 0600 over to path, so the finished file is private to its owner.
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) return fail("cannot create " + tmp + ": " + std::strerror(errno));
  std::size_t off = 0;
  // write may take less than it is given: if 10 of 25 bytes go through, off becomes 10 and the
  // next call sends the other 15.
  while (off < data.size()) {
    ssize_t n = ::write(fd, data.data() + off, data.size() - off);
    if (n < 0) {
      if (errno == EINTR) continue;
      // Copied first, because close and unlink may change errno.
      std::string why = std::strerror(errno);
      ::close(fd);
      ::unlink(tmp.c_str());
      return fail(std::string("cannot write ").append(tmp).append(": ").append(why));
    }
    off += static_cast<std::size_t>(n);
  }
  // The data has to be on disk before the rename; otherwise a power cut could leave path naming an
  // empty or partial file.
  if (::fsync(fd) != 0) {
    std::string why = std::strerror(errno);
    ::close(fd);
    ::unlink(tmp.c_str());
    return fail("cannot flush " + tmp + ": " + why);
  }
  // close can still report a write error that was delayed, so path is not replaced until it
  // succeeds.
  if (::close(fd) != 0) {
    std::string why = std::strerror(errno);
    ::unlink(tmp.c_str());
    return fail("cannot close " + tmp + ": " + why);
  }
  if (::rename(tmp.c_str(), path.c_str()) != 0) {
    std::string why = std::strerror(errno);
    ::unlink(tmp.c_str());
    return fail("cannot replace " + path + ": " + why);
  }
  // Make the rename itself durable.
  if (target.has_parent_path()) {
    int dfd = ::open(target.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // path already holds the new data here, so a folder that cannot be opened or synced does not
    // make the call fail.
    if (dfd >= 0) {
      ::fsync(dfd);
      ::close(dfd);
    }
  }
  return true;
}

namespace {

// Far above any real preferences file; a bigger one (or /dev/zero behind a link) is not read.
constexpr std::size_t kMaxPrefsBytes = 1 << 20;

}  // namespace

// An empty path gives a store that lives only in memory. A missing file is an ordinary first run:
// the store starts empty, without a warning. Other failures also start empty, but are noted in
// stored_ for MakeRoomToSave.
PrefsStore::PrefsStore(std::string path) : path_(std::move(path)) {
  if (path_.empty()) return;
  // Only a regular file is read: a FIFO would block the start and a device never ends. Nothing
  // here may throw: the folder can be another user's after a run with sudo.
  struct stat st {};
  if (::stat(path_.c_str(), &st) != 0) {
    if (errno == ENOENT) return;
    Log::Warning("Stored preferences could not be read (" + path_ + ": " + std::strerror(errno) + "); using defaults");
    stored_ = Stored::Unreadable;
    return;
  }
  if (!S_ISREG(st.st_mode)) {
    Log::Warning("Stored preferences could not be read (" + path_ + ": not a regular file); using defaults");
    stored_ = Stored::Unreadable;
    return;
  }
  std::ifstream in(path_, std::ios::binary);
  if (!in) {
    Log::Warning("Stored preferences could not be read (" + path_ + ": " + std::strerror(errno) + "); using defaults");
    stored_ = Stored::Unreadable;
    return;
  }
  // One byte more than is allowed shows that a file is too large without reading it all: for 5 MiB
  // the buffer is 1048577 bytes, and filling it exceeds the limit below.
  std::string text(std::min<std::size_t>(static_cast<std::size_t>(st.st_size), kMaxPrefsBytes) + 1, '\0');
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  text.resize(static_cast<std::size_t>(in.gcount()));
  try {
    if (text.size() > kMaxPrefsBytes) throw std::runtime_error("larger than 1 MiB");
    auto j = nlohmann::json::parse(text);
    if (!j.is_object()) throw std::runtime_error("not an object");
    // Filled apart from values_, so one bad entry rejects the whole file instead of leaving half
    // of it loaded.
    std::map<std::string, Value> values;
    for (auto it = j.begin(); it != j.end(); ++it) {
      // The spelling in the file decides the type: 3 becomes an int, 3.0 a float. Booleans, null,
      // arrays and nested objects are refused.
      const auto& v = it.value();
      // A number the store could not write back as it was read is refused like any bad value:
      // 1e39 would become an infinite float (saved as null), 2^64 - 1 would wrap to -1.
      if (v.is_number_unsigned()
              ? v.get<unsigned long long>() <= INT32_MAX
              : v.is_number_integer() && v.get<long long>() >= INT32_MIN && v.get<long long>() <= INT32_MAX)
        values[it.key()] = v.get<int>();
      else if (v.is_number_float() && std::fabs(v.get<double>()) <= std::numeric_limits<float>::max())
        values[it.key()] = v.get<float>();
      else if (v.is_string())
        values[it.key()] = v.get<std::string>();
      else
        throw std::runtime_error("bad value for key '" + it.key() + "'");
    }
    values_ = std::move(values);
  } catch (const std::exception& e) {
    Log::Warning("Stored preferences are corrupt (" + path_ + ": " + e.what() + "); using defaults");
    values_.clear();
    stored_ = Stored::Corrupt;
  }
}

// Tells whether Save may write to path_. An unreadable file blocks it for the life of the store,
// with a warning only the first time. A corrupt file is renamed to a free name; after that the
// state is Fine, so this happens once.
bool PrefsStore::MakeRoomToSave() {
  switch (stored_) {
    case Stored::Fine:
      return true;
    case Stored::Unreadable:
      Log::Warning("Stored preferences were not saved: " + path_ + " could not be read, so it is left as it is");
      stored_ = Stored::UnreadableWarned;
      return false;
    case Stored::UnreadableWarned:
      return false;
    case Stored::Corrupt:
      break;
  }
  std::string aside;
  bool nameIsFree = false;
  // Tries .bad, then .bad.1 up to .bad.999, so a copy kept earlier is not overwritten. lstat also
  // counts a dangling link as taken.
  for (int n = 0; n < 1000 && !nameIsFree; ++n) {
    aside = n == 0 ? path_ + ".bad" : path_ + ".bad." + std::to_string(n);
    struct stat st {};
    nameIsFree = ::lstat(aside.c_str(), &st) != 0 && errno == ENOENT;
  }
  // ENOENT from the rename means the corrupt file has gone meanwhile, so nothing needs keeping. On
  // a real failure the state stays Corrupt and the next Save tries again.
  if (!nameIsFree || (::rename(path_.c_str(), aside.c_str()) != 0 && errno != ENOENT)) {
    Log::Error("Stored preferences were not saved: the corrupt " + path_ + " could not be kept aside");
    return false;
  }
  Log::Warning("The corrupt stored preferences are kept as " + aside);
  stored_ = Stored::Fine;
  return true;
}

// A value of another type counts as missing: after SetFloat("x", 2), GetInt("x", 7) returns 7. The
// other getters do the same.
int PrefsStore::GetInt(const std::string& key, int def) const {
  auto it = values_.find(key);
  if (it == values_.end()) return def;
  if (auto* v = std::get_if<int>(&it->second)) return *v;
  return def;
}

float PrefsStore::GetFloat(const std::string& key, float def) const {
  auto it = values_.find(key);
  if (it == values_.end()) return def;
  if (auto* v = std::get_if<float>(&it->second)) return *v;
  return def;
}

std::string PrefsStore::GetString(const std::string& key, const std::string& def) const {
  auto it = values_.find(key);
  if (it == values_.end()) return def;
  if (auto* v = std::get_if<std::string>(&it->second)) return *v;
  return def;
}

bool PrefsStore::HasKey(const std::string& key) const { return values_.count(key) != 0; }

void PrefsStore::SetInt(const std::string& key, int v) {
  values_[key] = v;
  dirty_ = true;
  blocked_ = false;
}
void PrefsStore::SetFloat(const std::string& key, float v) {
  // JSON has no infinity or NaN: the value would be saved as null, and the next load would then
  // reject the whole file.
  if (!std::isfinite(v)) {
    Log::Warning("Ignored a non-finite preference value for '" + key + "'");
    return;
  }
  values_[key] = v;
  dirty_ = true;
  blocked_ = false;
}
void PrefsStore::SetString(const std::string& key, const std::string& v) {
  values_[key] = v;
  dirty_ = true;
  blocked_ = false;
}
void PrefsStore::DeleteKey(const std::string& key) {
  // Deleting an absent key leaves the store as it was and causes no write.
  if (values_.erase(key)) {
    dirty_ = true;
    blocked_ = false;
  }
}
void PrefsStore::DeleteAll() {
  values_.clear();
  dirty_ = true;
  blocked_ = false;
}

// Does nothing if no change is waiting. After a failure dirty_ stays true, so a later call tries
// again.
bool PrefsStore::Save() {
  if (!dirty_) return true;
  if (path_.empty()) {
    dirty_ = false;
    return true;
  }
  if (!MakeRoomToSave()) return false;
  // An explicit object, because a default json value would be written as null when the map is
  // empty, and the constructor accepts only an object.
  nlohmann::json j = nlohmann::json::object();
  for (auto& [k, v] : values_) {
    if (auto* i = std::get_if<int>(&v))
      j[k] = *i;
    else if (auto* f = std::get_if<float>(&v))
      j[k] = static_cast<double>(*f);
    else
      j[k] = std::get<std::string>(v);
  }
  std::string error;
  // Floats that happen to be whole still read back as floats: dump keeps "1.0".
  if (!WriteFileAtomic(path_, j.dump(2) + "\n", &error)) {
    Log::Error("Stored preferences were not saved: " + error);
    return false;
  }
  dirty_ = false;
  return true;
}

int PlayerPrefs::GetInt(const std::string& key, int def) { return Context::Current().prefs().GetInt(key, def); }
float PlayerPrefs::GetFloat(const std::string& key, float def) { return Context::Current().prefs().GetFloat(key, def); }
std::string PlayerPrefs::GetString(const std::string& key, const std::string& def) {
  return Context::Current().prefs().GetString(key, def);
}
bool PlayerPrefs::HasKey(const std::string& key) { return Context::Current().prefs().HasKey(key); }
void PlayerPrefs::SetInt(const std::string& key, int v) { Context::Current().prefs().SetInt(key, v); }
void PlayerPrefs::SetFloat(const std::string& key, float v) { Context::Current().prefs().SetFloat(key, v); }
void PlayerPrefs::SetString(const std::string& key, const std::string& v) {
  Context::Current().prefs().SetString(key, v);
}
void PlayerPrefs::DeleteKey(const std::string& key) { Context::Current().prefs().DeleteKey(key); }
void PlayerPrefs::DeleteAll() { Context::Current().prefs().DeleteAll(); }
bool PlayerPrefs::Save() { return Context::Current().prefs().Save(); }

}  // namespace engine
