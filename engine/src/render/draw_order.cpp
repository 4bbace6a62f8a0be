// The world pass: the enabled renderers in drawing order, drawn through the main camera.
//
// The order is kept from frame to frame. Most frames nothing in it changes, so the keys are not
// read in a pass of their own: the walk that draws reads each renderer's keys as it gets to it
// (its memory is needed there anyway), and only when one changed so that the order did is the
// list sorted and drawn again. Renderers that came since the last frame are merged in before the
// walk; slots cleared since are taken out only when there are any.
#include <algorithm>

#include "engine/context.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_system.h"
#include "engine/render/renderer.h"

namespace engine {

// A total order (the serials differ), so any way of sorting gives the same list.
bool RenderSystem::Before(const SortKey& a, const SortKey& b) {
  if (a.layer != b.layer) return a.layer < b.layer;
  if (a.order != b.order) return a.order < b.order;
  if (a.z != b.z) return a.z > b.z;  // farther (greater z) first
  if (a.texture != b.texture) return a.texture < b.texture;
  return a.serial < b.serial;
}

bool RenderSystem::RefreshKey(SortKey& k) {
  const Renderer& r = *k.renderer;
  const Texture2D* t = r.batchTexture();
  const std::uint64_t texture = t ? t->id() : 0;
  const Transform& tr = *k.transform;
  float z = k.z;
  if (tr.version() != k.version) {  // an unmoved transform keeps its depth
    z = tr.position().z;
    k.version = tr.version();
  }
  if (k.layer == r.sortingLayer && k.order == r.sortingOrder && k.z == z && k.texture == texture) return false;
  k.layer = r.sortingLayer;
  k.order = r.sortingOrder;
  k.z = z;
  k.texture = texture;
  return true;
}

void RenderSystem::Compact() {
  // Those before the first cleared slot stay where they are.
  const std::size_t settledBefore = std::min(settled_, sorted_.size());
  const std::size_t from = std::min(firstCleared_, sorted_.size());
  std::size_t settled = std::min(from, settledBefore), kept = from;
  for (std::size_t i = from; i < sorted_.size(); ++i) {
    if (!sorted_[i].renderer) continue;
    if (i < settledBefore) ++settled;
    if (kept != i) {
      sorted_[kept] = sorted_[i];
      sorted_[kept].renderer->drawSlot_ = kept;
    }
    ++kept;
  }
  sorted_.resize(kept);
  settled_ = settled;
  firstCleared_ = kNoneCleared;
}

void RenderSystem::Reslot(std::size_t from) {
  for (std::size_t i = from; i < sorted_.size(); ++i) sorted_[i].renderer->drawSlot_ = i;
}

void RenderSystem::MergeArrivals() {
  // Taking renderers out keeps the others in order, so it needs no new sort.
  if (firstCleared_ != kNoneCleared) Compact();
  const std::size_t settled = std::min(settled_, sorted_.size());
  settled_ = sorted_.size();
  if (settled == sorted_.size()) return;
  // Renderers that came since (bullets, sparks) are merged in, not sorted with the rest; their
  // keys may have been set after they were enabled.
  for (std::size_t i = settled; i < sorted_.size(); ++i) RefreshKey(sorted_[i]);
  const auto mid = sorted_.begin() + static_cast<std::ptrdiff_t>(settled);
  std::sort(mid, sorted_.end(), Before);
  // Those before the first arrival's place keep theirs (effects mostly come in near the end).
  const auto from = std::upper_bound(sorted_.begin(), mid, *mid, Before);
  std::inplace_merge(from, mid, sorted_.end(), Before);
  ++sortCount_;
  Reslot(static_cast<std::size_t>(from - sorted_.begin()));
}

bool RenderSystem::DrawRenderers(const Transform::Affine& toScreen) {
  const std::size_t settled = settled_;
  bool changed = false;
  // Indexed, and each key read before its renderer draws: a renderer may be enabled (the list
  // grows) or disabled (its slot cleared) while the list is walked.
  for (std::size_t i = 0; i < sorted_.size(); ++i) {
    if (!sorted_[i].renderer) continue;
    if (RefreshKey(sorted_[i]) && i < settled) changed = true;
    Renderer* r = sorted_[i].renderer;
    const std::size_t before = world_.indices().size();
    r->Draw(world_, toScreen);
    if (world_.indices().size() > before)
      ++stats_.renderersDrawn;
    else
      ++stats_.renderersCulled;
  }
  return changed;
}

bool RenderSystem::SettledInOrder() const {
  const SortKey* last = nullptr;
  for (std::size_t i = 0; i < settled_ && i < sorted_.size(); ++i) {
    const SortKey& k = sorted_[i];
    if (!k.renderer) continue;
    if (last && Before(k, *last)) return false;
    last = &k;
  }
  return true;
}

void RenderSystem::BuildWorld() {
  world_.Clear();
  world_.SetViewport({0, 0, static_cast<float>(width_), static_cast<float>(height_)});
  Camera* cam = Camera::main();
  if (!cam || cam->gameObject().context().GetSystem<RenderSystem>() != this) return;
  const Transform::Affine toScreen = cam->WorldToScreenMatrix(width_, height_);

  MergeArrivals();
  if (DrawRenderers(toScreen) && !SettledInOrder()) {
    // A key changed so that the order did: this frame is drawn again in the new order.
    Compact();
    std::sort(sorted_.begin(), sorted_.end(), Before);
    ++sortCount_;
    Reslot();
    settled_ = sorted_.size();
    world_.Clear();
    world_.SetViewport({0, 0, static_cast<float>(width_), static_cast<float>(height_)});
    stats_.renderersDrawn = stats_.renderersCulled = 0;
    DrawRenderers(toScreen);
  }
  for (const ParticleSystem* ps : particleSystems_)
    if (ps) stats_.particles += ps->particleCount();
}

}  // namespace engine
