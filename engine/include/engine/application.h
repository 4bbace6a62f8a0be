#pragma once
// Platform services the game asks of the application: its folders, the running platform, a
// device identifier, quitting, opening an address.
#include <string>

namespace engine {

enum class RuntimePlatform { LinuxPlayer, WindowsPlayer, OSXPlayer, Android, IPhonePlayer };

class Application {
 public:
  // The folder for the player's saved data: $RY_PERSISTENT_DIR when set (tests), else
  // $XDG_DATA_HOME/ragdoll-yard, else ~/.local/share/ragdoll-yard. Created on first use.
  static std::string persistentDataPath();
  // The folder of the game's own data files (scenes, templates, tables): set by the
  // executable's --data option, else $RY_DATA_DIR, else the installed or source data folder.
  static std::string dataPath();
  static void SetDataPath(const std::string& path);
  // The folder of assets (sprites, sounds): $RY_ASSETS_DIR, else next to the data folder.
  static std::string assetsPath();
  static void SetAssetsPath(const std::string& path);
  // The folder for stored preferences and settings files: $RY_CONFIG_DIR when set (tests),
  // else $XDG_CONFIG_HOME/ragdoll-yard, else ~/.config/ragdoll-yard. Created on first use.
  static std::string configPath();

  static RuntimePlatform platform();
  static bool isMobilePlatform();
  static std::string identifier();  // the package identifier
  static std::string version();

  // A stable identifier of this device for this game: a salted hash of the machine id, so the
  // raw id never leaves the machine.
  static std::string deviceUniqueIdentifier();

  // Asks the main loop to end after the current frame.
  static void Quit();
  static bool quitRequested();
  static void ResetQuitRequest();

  // Opens an address with the desktop's handler. Only http, https and market addresses are
  // accepted; the address goes to the handler as one argument, never through a shell.
  // Returns false (with a warning) when refused. The last address is kept for tests.
  static bool OpenURL(const std::string& url);
  static const std::string& lastOpenedURL();
  // Off in tests and headless runs: the address is only recorded.
  static void SetOpenURLEnabled(bool enabled);
};

}  // namespace engine
