#include "input/PlayView.h"

#include <algorithm>

namespace game {

float ViewCenterY(float size, int height, float bannerPx, float groundTop) {
  const float h = height <= 0 ? 0.0f : static_cast<float>(height);
  const float banner = h > 0 ? std::clamp(bannerPx, 0.0f, h / 2) / h * 2 * size : 0.0f;
  return groundTop - kGroundStrip - banner + size;
}

PlayView FramePlayView(float nominal, int width, int height, float bannerPx, float yardHalfWidth, float groundTop) {
  const bool empty = width <= 0 || height <= 0;
  const float w = empty ? 16.0f : static_cast<float>(width), h = empty ? 9.0f : static_cast<float>(height);
  const float aspect = w / h;
  PlayView v;
  // The walls fit the width at the play zoom; the home zoom keeps its ratio to it.
  const float fit = std::max(1.0f, yardHalfWidth / (kPlayViewSize * aspect));
  v.size = nominal * fit;
  v.halfWidth = v.size * aspect;
  v.bannerTop = groundTop - kGroundStrip;
  v.centerY = ViewCenterY(v.size, empty ? 0 : height, bannerPx, groundTop);
  v.top = v.centerY + v.size;
  return v;
}

}  // namespace game
