/*
 * Picks the downloader behind a context's download service and routes Get to the current context's
 * one. With no context or no service, Get still returns a download, one that has already failed,
 * so callers need no null check.
 */
#include "engine/net/download_system.h"

#include "engine/context.h"

namespace engine {

namespace {

// What a context without the download service hands out.
class RefusedDownload : public Download {
 public:
  explicit RefusedDownload(const std::string& url) {
    FailNetwork("no download service: " + url + " was not downloaded");
  }
  bool Poll() override { return true; }
};

}  // namespace

DownloadSystem::DownloadSystem(DownloadBackend backend) {
  if (backend == DownloadBackend::Network) {
    downloader_ = MakeNetworkDownloader();
    return;
  }
  auto twin = std::make_unique<NullDownloader>();
  // Taken before the move below empties twin; downloader_ keeps the ownership.
  null_ = twin.get();
  downloader_ = std::move(twin);
}

DownloadSystem& DownloadSystem::Install(Context& ctx, DownloadBackend backend) {
  // A service already installed keeps its backend, and the argument is ignored.
  if (DownloadSystem* s = ctx.GetSystem<DownloadSystem>()) return *s;
  return ctx.AddSystem<DownloadSystem>(backend);
}

DownloadSystem* DownloadSystem::Of(Context& ctx) { return ctx.GetSystem<DownloadSystem>(); }

std::unique_ptr<Download> DownloadSystem::Get(const std::string& url) {
  Context* ctx = Context::TryCurrent();
  DownloadSystem* s = ctx ? Of(*ctx) : nullptr;
  if (!s) return std::make_unique<RefusedDownload>(url);
  return s->downloader().Get(url);
}

}  // namespace engine
