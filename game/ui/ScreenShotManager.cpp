/*
 * Starts a coroutine on F12 that waits for the frame to finish, builds a file name from the local
 * time and hands the path to the engine's capture.
 */
#include "ui/ScreenShotManager.h"

#include <cstdio>
#include <filesystem>

#include "engine/application.h"
#include "engine/input/input.h"
#include "engine/log.h"
#include "engine/render/screen_capture.h"

namespace game {

std::string ScreenShotManager::FileName(const std::tm& t) {
  char name[64];
  // std::tm counts years from 1900 and months from 0, so tm_year 100 prints as 2000 and tm_mon 0
  // as 01.
  std::snprintf(name, sizeof name, "Screenshot_%04d%02d%02d_%d%02d%02d.png", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday,
                t.tm_hour, t.tm_min, t.tm_sec);
  return name;
}

void ScreenShotManager::Update() {
  if (engine::Input::GetKeyDown(engine::KeyCode::F12)) StartRoutine(TakeScreenShotCo());
}

engine::Routine ScreenShotManager::TakeScreenShotCo() {
  co_await engine::WaitForEndOfFrame{};
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  const std::string folder = engine::Application::persistentDataPath();
  std::filesystem::path data(folder);
  // Without this, "/data/game/" would have "/data/game" as its parent and the picture would land
  // inside the data folder instead of in "/data".
  if (data.filename().empty()) data = data.parent_path();  // a trailing separator
  const std::filesystem::path file = data.parent_path() / FileName(local);
  engine::ScreenCapture::CaptureScreenshot(file.string());
  engine::Log::Info("Screen Shot Captured " + folder);
}

}  // namespace game
