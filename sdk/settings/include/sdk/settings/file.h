#pragma once
// Reading a stand-in's settings file from the configuration folder without trusting what lies
// there.
#include <string>
#include <vector>

namespace sdk::settings {

// The text of the settings file at `path`: "" when there is none. Only a regular file of at
// most 1 MiB is read; a FIFO (which would block the game's start), a device (/dev/zero never
// ends), a folder, a bigger file or one that cannot be opened is reported in `problems` and
// reads as "".
std::string ReadSettingsFile(const std::string& path, std::vector<std::string>& problems);

}  // namespace sdk::settings
