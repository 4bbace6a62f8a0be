#pragma once
// The base of everything the world pass draws. The pass draws renderers by sorting layer, then
// sorting order (lower first, so higher orders are on top), then by z (farther first), then by
// texture (so renderers of one layer, order and depth that share a texture, as the figures'
// parts on their atlas page do, draw in one batch), then in the order they were enabled.
// Renderers do not tick: the render system walks the enabled ones each frame, and sorts them
// again only when one was added or a key changed.
#include <cstddef>
#include <cstdint>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/render/sprite.h"
#include "engine/transform.h"

namespace engine {

class DrawList;
class Camera;
class ParticleSystem;
class RenderSystem;

class Renderer : public Component {
 public:
  int sortingLayer = 0;  // coarse order between groups (background, world, effects)
  int sortingOrder = 0;  // order within a layer

  // World-space box around what it draws (zero size when it draws nothing).
  virtual Bounds bounds() const { return {}; }
  // The texture it draws with, for grouping into batches; null when none.
  virtual const Texture2D* batchTexture() const { return nullptr; }
  // Appends this renderer's triangles. `worldToScreen` maps world x-y to screen pixels.
  virtual void Draw(DrawList& list, const Transform::Affine& worldToScreen) = 0;

  void OnEnable() override;
  void OnDisable() override;

  // Internal to the render system: the order renderers were enabled in.
  std::uint64_t enableSerial() const { return serial_; }

 protected:
  Renderer();
  // The renderers the render system steps each frame say so here, once, when they are enabled.
  virtual ParticleSystem* stepped() { return nullptr; }

 private:
  friend class RenderSystem;
  static constexpr std::size_t kNoSlot = static_cast<std::size_t>(-1);
  std::uint64_t serial_ = 0;
  // Where the render system keeps this renderer, so enabling and disabling (pooled bullets and
  // sparks, many a step) cost the same however many renderers there are. Read only after
  // checking the entry there is this renderer: a slot outlives the system that gave it.
  std::size_t drawSlot_ = kNoSlot;
  std::size_t stepSlot_ = kNoSlot;
};

// The sorting order of the renderer on an object, for "topmost first" queries (the physics
// point query under a finger): the object's own renderer, else the first one below it, else
// 0. Also returns the sorting layer through `layer` when given.
int SortingOrderOf(const GameObject& obj, int* layer = nullptr);

}  // namespace engine
