/*
 * Answers process-wide questions about the running program: where its files live, which machine it
 * is on, whether it should quit, and how an address reaches the desktop. Folder lookups prefer an
 * RY_ environment variable; the user folders then fall back to the XDG locations, the data and
 * assets folders to a search around the executable. The paths and the URL state are shared under
 * one mutex, while the quit flag is an atomic that can be polled without it.
 */
#include "engine/application.h"

#include <openssl/evp.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <set>
#include <sstream>

#include "engine/log.h"

extern char** environ;

namespace engine {
namespace fs = std::filesystem;
namespace {

std::mutex g_mutex;
std::string g_dataPath;
std::string g_assetsPath;
std::string g_lastURL;
bool g_openURLEnabled = true;
std::atomic<bool> g_quit{false};

std::string Env(const char* name) {
  const char* v = std::getenv(name);
  return v ? std::string(v) : std::string();
}

std::string Home() {
  std::string h = Env("HOME");
  return h.empty() ? std::string("/tmp") : h;
}

// Hands the path back even when creation fails, so a caller learns of the failure from the warning
// or when it opens a file there.
std::string EnsureDir(const std::string& p) {
  std::error_code ec;
  fs::create_directories(p, ec);
  if (ec) {
    // Asked for again by every reader and writer of the folder: one warning a folder is enough.
    static std::mutex warnedMutex;
    static std::set<std::string> warned;
    std::lock_guard lock(warnedMutex);
    if (warned.insert(p).second) Log::Warning("Could not create folder " + p + ": " + ec.message());
  }
  return p;
}

// The data folder of a source checkout or an install, found from the executable's place.
std::string FindNear(const char* leaf) {
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    // Climbs from the executable's folder and stops before the root. For /usr/bin/app and "data"
    // it tries /usr/bin/data and /usr/bin/share/ragdoll-yard/data, then /usr/data and finally
    // /usr/share/ragdoll-yard/data. The first form counts only if it holds scenes, sprites or
    // audio, so an unrelated folder of that name is passed over.
    for (fs::path dir = exe.parent_path(); !dir.empty() && dir != dir.root_path(); dir = dir.parent_path()) {
      if (fs::is_directory(dir / leaf / "scenes", ec) || fs::is_directory(dir / leaf / "sprites", ec) ||
          fs::is_directory(dir / leaf / "audio", ec))
        return (dir / leaf).string();
      if (fs::is_directory(dir / "share/ragdoll-yard" / leaf, ec)) return (dir / "share/ragdoll-yard" / leaf).string();
    }
  }
  // Nothing found: the bare name is relative to the working directory.
  return leaf;
}

}  // namespace

std::string Application::persistentDataPath() {
  std::string p = Env("RY_PERSISTENT_DIR");
  if (p.empty()) {
    std::string xdg = Env("XDG_DATA_HOME");
    p = (xdg.empty() ? Home() + "/.local/share" : xdg) + "/ragdoll-yard";
  }
  return EnsureDir(p);
}

std::string Application::configPath() {
  std::string p = Env("RY_CONFIG_DIR");
  if (p.empty()) {
    std::string xdg = Env("XDG_CONFIG_HOME");
    p = (xdg.empty() ? Home() + "/.config" : xdg) + "/ragdoll-yard";
  }
  return EnsureDir(p);
}

std::string Application::dataPath() {
  std::lock_guard lock(g_mutex);
  // The first answer is kept, so a later change of RY_DATA_DIR has no effect. Setting an empty
  // path through SetDataPath clears it and the next call searches again.
  if (!g_dataPath.empty()) return g_dataPath;
  std::string e = Env("RY_DATA_DIR");
  g_dataPath = e.empty() ? FindNear("data") : e;
  return g_dataPath;
}

void Application::SetDataPath(const std::string& path) {
  std::lock_guard lock(g_mutex);
  g_dataPath = path;
}

std::string Application::assetsPath() {
  std::lock_guard lock(g_mutex);
  if (!g_assetsPath.empty()) return g_assetsPath;
  std::string e = Env("RY_ASSETS_DIR");
  g_assetsPath = e.empty() ? FindNear("assets") : e;
  return g_assetsPath;
}

void Application::SetAssetsPath(const std::string& path) {
  std::lock_guard lock(g_mutex);
  g_assetsPath = path;
}

RuntimePlatform Application::platform() { return RuntimePlatform::LinuxPlayer; }
bool Application::isMobilePlatform() { return false; }
std::string Application::identifier() { return "com.ragdollyard.sandbox"; }
std::string Application::version() { return "0.1.0"; }

std::string Application::deviceUniqueIdentifier() {
  std::string id;
  for (const char* f : {"/etc/machine-id", "/var/lib/dbus/machine-id"}) {
    std::ifstream in(f);
    if (in && std::getline(in, id) && !id.empty()) break;
  }
  if (id.empty()) id = "unknown-machine";
  std::string salted = "ragdoll-yard device:" + id;
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int len = 0;
  EVP_Digest(salted.data(), salted.size(), digest, &len, EVP_sha256(), nullptr);
  static const char* hex = "0123456789abcdef";
  std::string out;
  // Sixteen digest bytes give 32 hex digits; a byte of 0xa7 becomes "a7", high half first.
  for (unsigned int i = 0; i < 16 && i < len; ++i) {
    out += hex[digest[i] >> 4];
    out += hex[digest[i] & 15];
  }
  return out;
}

void Application::Quit() { g_quit = true; }
bool Application::quitRequested() { return g_quit; }
void Application::ResetQuitRequest() { g_quit = false; }

bool Application::OpenURL(const std::string& url) {
  bool allowed = url.rfind("https://", 0) == 0 || url.rfind("http://", 0) == 0 || url.rfind("market://", 0) == 0;
  // The unsigned cast lets bytes from 0x80 up pass; as a signed char they would be negative and
  // count as control characters. Spaces and control characters refuse the whole address.
  for (char c : url) allowed = allowed && static_cast<unsigned char>(c) > 0x20 && c != 0x7f;
  if (!allowed) {
    Log::Warning("OpenURL refused an address that is not http, https or market");
    return false;
  }
  bool enabled;
  {
    // The address is recorded even while opening is switched off, and the call then reports
    // success without starting a process. The lock ends before logging and spawning.
    std::lock_guard lock(g_mutex);
    g_lastURL = url;
    enabled = g_openURLEnabled;
  }
  Log::Info("OpenURL " + url);
  if (!enabled) return true;
  // The address is one argument of xdg-open; no shell ever sees it.
  pid_t pid = 0;
  const char* argv[] = {"xdg-open", url.c_str(), nullptr};
  int rc = posix_spawnp(&pid, "xdg-open", nullptr, nullptr, const_cast<char* const*>(argv), environ);
  // posix_spawnp returns the error number itself. Zero means the process was started, not that a
  // page was shown.
  if (rc != 0) {
    Log::Warning("OpenURL: no desktop handler for the address");
    return false;
  }
  return true;
}

const std::string& Application::lastOpenedURL() {
  std::lock_guard lock(g_mutex);
  return g_lastURL;
}

void Application::SetOpenURLEnabled(bool enabled) {
  std::lock_guard lock(g_mutex);
  g_openURLEnabled = enabled;
}

}  // namespace engine
