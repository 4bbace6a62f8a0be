#pragma once
// The download service of a context: the network twin in a windowed game, the null twin in
// tests, benchmarks and headless runs (see engine/net/download.h). A context without the
// service downloads nothing: every transfer fails as a network error.
#include <memory>
#include <string>

#include "engine/net/download.h"
#include "engine/system.h"

namespace engine {

class Context;

enum class DownloadBackend {
  Null,     // no network: only what a test served answers
  Network,  // libcurl
};

class DownloadSystem : public System {
 public:
  explicit DownloadSystem(DownloadBackend backend);

  // Adds the download service to `ctx` (or returns the one it has).
  static DownloadSystem& Install(Context& ctx, DownloadBackend backend = DownloadBackend::Null);
  // The context's download service, or null when none was installed.
  static DownloadSystem* Of(Context& ctx);
  // Starts a GET of `url` on the current context's service, or a transfer that fails at once
  // when there is no context or no service.
  static std::unique_ptr<Download> Get(const std::string& url);

  Downloader& downloader() { return *downloader_; }
  // The null twin, or null when the network twin downloads.
  NullDownloader* nullDownloader() { return null_; }

 private:
  std::unique_ptr<Downloader> downloader_;
  NullDownloader* null_ = nullptr;
};

}  // namespace engine
