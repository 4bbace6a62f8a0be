/*
 * Fetches an image in a coroutine that polls the request frame by frame, decodes the bytes into a
 * texture, encodes that as PNG and writes the file. A step that fails logs a line and ends the
 * routine, so nothing is written unless the steps before it succeeded.
 */
#include "storage/ImageHandler.h"

#include <exception>

#include "engine/log.h"
#include "engine/net/download_system.h"
#include "engine/render/texture.h"
#include "storage/FileHandler.h"

namespace game {

void ImageHandler::downloadImage(const std::string& url, const std::string& fileName) {
  StartRoutine(DownloadRoutine(url, fileName));
}

// Both texts are taken by value: references could dangle once the routine is suspended and the
// caller has returned.
engine::Routine ImageHandler::DownloadRoutine(std::string url, std::string fileName) {
  // Lives in the routine's frame: stopping the routine releases the request too.
  std::unique_ptr<engine::Download> request = engine::DownloadSystem::Get(url);
  while (!request->Poll()) co_await engine::NextFrame{};
  if (request->isNetworkError() || request->isHttpError()) {
    engine::Log::Info(request->error());
    co_return;
  }
  const auto& bytes = request->data();
  std::string error;
  engine::TexturePtr texture = engine::Texture2D::FromEncoded(bytes.data(), bytes.size(), fileName, error);
  if (!texture) {
    engine::Log::Info("The download from " + url + " is not an image: " + error);
    co_return;
  }
  std::vector<std::uint8_t> png = texture->EncodeToPNG();
  if (png.empty()) {
    engine::Log::Info("The image from " + url + " could not be encoded as PNG");
    co_return;
  }
  // Caught here, a failed write ends in a log line like the other errors.
  try {
    FileHandler::WriteFile(FileHandler::GetPath(fileName),
                           std::string_view(reinterpret_cast<const char*>(png.data()), png.size()));
  } catch (const std::exception& e) {
    engine::Log::Info(e.what());
  }
}

}  // namespace game
