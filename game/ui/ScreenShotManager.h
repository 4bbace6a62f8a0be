#pragma once
// Screenshots of the game as PNG files named by the local date and time, saved in the parent
// folder of the persistent data folder. On a desktop the F12 key takes one.
#include <ctime>
#include <string>

#include "core/SceneSingleton.h"
#include "engine/routine.h"
#include "engine/serialize_fwd.h"

namespace game {

class ScreenShotManager : public SceneSingleton<ScreenShotManager> {
 public:
  static void Reflect(engine::Fields<ScreenShotManager>&) {}
  const char* TypeName() const override { return "ScreenShotManager"; }

  // Waits for the end of the frame, then saves the frame just drawn.
  engine::Routine TakeScreenShotCo();
  // "Screenshot_yyyyMMdd_Hmmss.png" for a local time (the hour without a leading zero).
  static std::string FileName(const std::tm& local);

 protected:
  void Update() override;
};

}  // namespace game
