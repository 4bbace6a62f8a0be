#include "sdk/settings/file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace sdk::settings {

std::string ReadSettingsFile(const std::string& path, std::vector<std::string>& problems) {
  constexpr std::size_t kMaxBytes = 1 << 20;
  // Opened without blocking, so a FIFO is found out by fstat instead of waiting for a writer.
  int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    if (errno != ENOENT) problems.push_back(path + " cannot be read (" + std::strerror(errno) + "); it is ignored");
    return "";
  }
  std::string text;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    problems.push_back(path + " is not a regular file; it is ignored");
  } else if (static_cast<std::size_t>(st.st_size) > kMaxBytes) {
    problems.push_back(path + " is larger than 1 MiB, which no settings file is; it is ignored");
  } else {
    // One byte more than the size, so a file that grows while read is found out.
    text.resize(static_cast<std::size_t>(st.st_size) + 1);
    std::size_t got = 0;
    while (got < text.size()) {
      ssize_t n = ::read(fd, text.data() + got, text.size() - got);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      got += static_cast<std::size_t>(n);
    }
    text.resize(got);
    if (got > kMaxBytes) {
      problems.push_back(path + " is larger than 1 MiB, which no settings file is; it is ignored");
      text.clear();
    }
  }
  ::close(fd);
  return text;
}

}  // namespace sdk::settings
