/*
 * Returns a copy of a colour with its alpha replaced, unclamped.
 */
#pragma once
#include "engine/math.h"

namespace game {

class ColorExtensions {
 public:
  static engine::Color WithAlpha(engine::Color color, float a) { return {color.r, color.g, color.b, a}; }
};

}  // namespace game
