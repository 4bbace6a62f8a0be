#pragma once
// Downloads an image and keeps it as a PNG file in the application's data folder. A scene
// service; the game's own flow does not call it.
#include <string>

#include "core/SceneSingleton.h"
#include "engine/routine.h"

namespace game {

class ImageHandler : public SceneSingleton<ImageHandler> {
 public:
  const char* TypeName() const override { return "ImageHandler"; }

  // Starts the download on this handler (it stops if the handler's object goes). When the
  // image arrives it is decoded, encoded as PNG and written to the application's data folder
  // + "/" + `fileName`; a network or HTTP error, or bytes that are no image, log a line at
  // information level and write nothing.
  void downloadImage(const std::string& url, const std::string& fileName);

 private:
  engine::Routine DownloadRoutine(std::string url, std::string fileName);
};

}  // namespace game
