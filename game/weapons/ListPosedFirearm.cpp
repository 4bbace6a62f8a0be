/*
 * Picks the aimed pose by mirroring, checking each list's length separately, so the lengths may
 * differ.
 */
#include "weapons/ListPosedFirearm.h"

namespace game {

FirearmCore::Pose ListPosedFirearm::AimPose(bool mirrored) const {
  const std::size_t i = mirrored ? 1 : 0;
  return {i < bulletSpawns.size() ? bulletSpawns[i] : 0.0f, i < points.size() ? points[i] : 0.0f};
}

}  // namespace game
