/*
 * Each behaviour is registered under a string equal to its class name, so renaming a class needs
 * care to keep the name that data may refer to.
 */
#include "util/RegisterUtil.h"

#include "engine/serialize.h"
#include "sdk/vibration/vibrator.h"
#include "util/AndroidVibrator.h"
#include "util/RoutineHost.h"
#include "util/SimpleRoutine.h"
#include "util/SmartRotation.h"

namespace game {

void RegisterUtil() {
  sdk::vibration::InstallVibratorPlugin();
  engine::RegisterComponent<SmartRotation>("SmartRotation");
  engine::RegisterComponent<AndroidVibrator>("AndroidVibrator");
  engine::RegisterComponent<RoutineHost>("RoutineHost");
  engine::RegisterComponent<SimpleRoutine>("SimpleRoutine");
}

}  // namespace game
