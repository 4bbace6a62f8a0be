/*
 * Floods the texture made from an object's sprite with one colour, a pixel a frame. Start prepares
 * the texture and calls StartColorSpread, which clears the visited marks and restarts the Spread
 * routine. That routine works breadth-first through a queue, so the colour grows outward from
 * startPixel in a diamond until the whole rectangle is filled, transparent pixels included.
 */
#include "characters/ColorSpread.h"

#include <deque>

#include "characters/Pixel2DCaculate.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/render/sprite_renderer.h"
#include "engine/serialize.h"

namespace game {

void ColorSpread::Pixel::Reflect(engine::Fields<ColorSpread::Pixel>& f) {
  f("x", &Pixel::x);
  f("y", &Pixel::y);
}

void ColorSpread::Reflect(engine::Fields<ColorSpread>& f) {
  f("startPixel", &ColorSpread::startPixel);
  f("targetColor", &ColorSpread::targetColor);
}

void ColorSpread::Start() {
  engine::SpriteRenderer* r = gameObject().GetComponent<engine::SpriteRenderer>();
  spriteRenderer = r;
  if (!r || !r->sprite) {
    engine::Log::Warning("ColorSpread: '" + gameObject().name() + "' has no sprite to flood");
    return;
  }
  texture = Pixel2DCaculate::SpriteToTexture2D(r->sprite);
  if (!texture) return;
  sprite_ = engine::Sprite::Create(texture, r->sprite->pixelsPerUnit(), {0.5f, 0.5f});
  StartColorSpread();
}

void ColorSpread::StartColorSpread() {
  if (spreadRoutine.running()) StopRoutine(spreadRoutine);
  if (!texture) return;
  // One mark per pixel, stored row by row; without clearing them a restart would find its start
  // pixel visited and stop.
  visitedPixels.assign(static_cast<std::size_t>(texture->width()) * static_cast<std::size_t>(texture->height()), false);
  spreadRoutine = StartRoutine(Spread());
}

engine::Routine ColorSpread::Spread() {
  const int w = texture->width(), h = texture->height();
  auto inside = [&](int x, int y) { return x >= 0 && y >= 0 && x < w && y < h; };
  auto index = [&](int x, int y) { return static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + x; };
  std::deque<Pixel> queue;
  auto visit = [&](int x, int y) {
    if (!inside(x, y) || visitedPixels[index(x, y)]) return;
    // Marked when queued, not when painted, so that two painted neighbours cannot queue the same
    // pixel twice.
    visitedPixels[index(x, y)] = true;
    queue.push_back({x, y});
  };
  if (!inside(startPixel.x, startPixel.y)) {
    engine::Log::Warning("ColorSpread: the start pixel of '" + gameObject().name() + "' is outside its sprite");
    co_return;
  }
  visit(startPixel.x, startPixel.y);
  const engine::Color32 colour = engine::Color32::From(targetColor);
  while (!queue.empty()) {
    const Pixel p = queue.front();
    queue.pop_front();
    texture->SetPixel32(p.x, p.y, colour);
    visit(p.x - 1, p.y);
    visit(p.x + 1, p.y);
    visit(p.x, p.y - 1);
    visit(p.x, p.y + 1);
    texture->Apply();
    if (engine::SpriteRenderer* r = spriteRenderer.Get()) r->sprite = sprite_;
    // One pixel a frame: a 16 by 16 texture takes 256 frames.
    co_await engine::NextFrame{};
  }
}

}  // namespace game
