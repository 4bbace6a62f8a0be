#pragma once
// How the play camera frames the yard on a screen of any shape. The yard is as wide as the
// walls the map data places (right for 16:9); a narrower screen widens the view until the walls
// are its edges, a wider one keeps the height and the walls move out to its edges. At the
// bottom a strip as tall as the tallest banner is kept for the ad, and the ground strip (the
// art under the surface the figures stand on) sits right above it, as a phone game keeps its
// play area out of the banner's safe area.
#include "engine/math.h"

namespace game {

constexpr float kPlayViewSize = 5.5f;  // the play zoom on a 16:9 screen
constexpr float kHomeViewSize = 5.2f;  // the home screen's, a little closer
constexpr float kGroundStrip = 1.5f;   // the ground art under the surface, world units

struct PlayView {
  float size = kPlayViewSize;  // orthographic size
  float centerY = 0;           // world y of the view's centre
  float halfWidth = 0;         // half the view's width
  float top = 0;               // world y of the view's top edge
  float bannerTop = 0;         // world y of the top of the banner's strip
};

// The view at zoom `nominal` (sized for 16:9) on a screen of width x height pixels whose
// bottom `bannerPx` pixels are the banner's, over a yard `yardHalfWidth` wide each side whose
// ground surface is at `groundTop`. An empty screen counts as 16:9.
// World y of the centre of a view of orthographic `size` whose ground strip sits right on the
// banner's strip.
float ViewCenterY(float size, int height, float bannerPx, float groundTop);
PlayView FramePlayView(float nominal, int width, int height, float bannerPx, float yardHalfWidth, float groundTop);

}  // namespace game
