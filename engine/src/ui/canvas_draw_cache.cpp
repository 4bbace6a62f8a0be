#include "canvas_draw_cache.h"

#include <algorithm>

#include "engine/ui/graphic.h"

namespace engine::ui_detail {
namespace {

bool SameAffine(const Transform::Affine& a, const Transform::Affine& b) {
  return a.a == b.a && a.b == b.b && a.c == b.c && a.d == b.d && a.tx == b.tx && a.ty == b.ty && a.tz == b.tz;
}

Transform::Affine Above(const Canvas& c) {
  const Transform* p = c.transform().parent();
  return p ? p->LocalToWorld() : Transform::Affine{};
}

// Whether indices [from, end) are the quads of vertices lo..hi, four by four, as DrawQuad
// appends them.
bool WholeQuads(const DrawBuffer<std::uint32_t>& idx, std::size_t from, std::size_t end, std::uint32_t lo,
                std::uint32_t hi) {
  if ((end - from) % 6 != 0 || (static_cast<std::size_t>(hi - lo) + 1) != (end - from) / 6 * 4) return false;
  std::uint32_t v = lo;
  for (std::size_t i = from; i < end; i += 6, v += 4)
    if (idx[i] != v || idx[i + 1] != v + 1 || idx[i + 2] != v + 2 || idx[i + 3] != v || idx[i + 4] != v + 2 ||
        idx[i + 5] != v + 3)
      return false;
  return true;
}

}  // namespace

CanvasDrawCache::Seen CanvasDrawCache::SeenOf(const Node& n) {
  const Transform& t = n.go.transform();
  return {&t,
          t.localPosition(),
          t.localScale(),
          t.localRotation(),
          t.localMirrored(),
          n.rect,
          n.alpha,
          n.interactable,
          static_cast<std::uint32_t>(n.parts.graphics.size())};
}

bool CanvasDrawCache::Unchanged(Canvas& c, RectTransform* rt, const Rect& screen, float scale, bool groupsAllow) {
  if (!valid_ || canvas_ != &c || !(screen == screen_) || scale != scale_ || groupsAllow != groupsAllow_ ||
      !SameAffine(Above(c), above_))
    return false;
  checkedNodes_ = checkedGraphics_ = 0;
  return Check(c.transform(), rt, nullptr, 1.0f, groupsAllow) && checkedNodes_ == seen_.size() &&
         checkedGraphics_ == graphics_.size();
}

bool CanvasDrawCache::Check(Transform& t, RectTransform* rt, const Rect* parentRect, float alpha, bool interactable) {
  GameObject& go = t.gameObject();
  if (!go.activeInHierarchy()) return true;  // the walk leaves it out too
  if (checkedNodes_ >= seen_.size()) return false;
  const Seen& seen = seen_[checkedNodes_++];
  if (seen.transform != &t) return false;
  static const UiParts kNone;
  const UiParts& parts = rt ? rt->parts() : kNone;
  bool raycasts = true;
  ApplyGroup(parts, alpha, raycasts, interactable);
  const Rect rect = ElementRectIn(go, rt, parts, parentRect);
  if (!(rect == seen.rect) || alpha != seen.alpha || interactable != seen.interactable ||
      parts.graphics.size() != seen.graphics || !(t.localPosition() == seen.position) ||
      t.localRotation() != seen.rotation || !(t.localScale() == seen.scale) || t.localMirrored() != seen.mirrored)
    return false;
  if (alpha > 0)
    if (Selectable* sel = parts.selectable.Get(); sel && sel->enabled())
      sel->UpdateVisualState(interactable, OwnGraphic(parts));
  for (const auto& r : parts.graphics) {
    const Graphic* g = r.Get();
    const bool enabled = g && g->enabled();
    const GraphicSeen& gs = graphics_[checkedGraphics_++];
    if (gs.graphic != g || gs.enabled != enabled || (enabled && !g->LooksAsNoted())) return false;
  }
  if (rt) {
    for (const RectTransform::Child& ch : rt->childElements())
      if (!Check(*ch.transform, ch.rect.Get(), &rect, alpha, interactable)) return false;
  } else {
    for (Transform* ch : t.children())
      if (!Check(*ch, ch->gameObject().GetComponent<RectTransform>(), &rect, alpha, interactable)) return false;
  }
  return true;
}

void CanvasDrawCache::Replay(DrawList& list) const {
  for (const Run& r : runs_) {
    if (!r.indices.empty()) {
      list.DrawTriangles(r.texture, r.vertices.data(), r.vertices.size(), r.indices.data(), r.indices.size());
      continue;
    }
    list.DrawQuads(r.texture, r.vertices.data(), r.vertices.size());
  }
}

void CanvasDrawCache::Begin(const DrawList& list, const Canvas& c, const Rect& screen, float scale, bool groupsAllow) {
  valid_ = false;
  canvas_ = &c;
  screen_ = screen;
  scale_ = scale;
  groupsAllow_ = groupsAllow;
  above_ = Above(c);
  seen_.clear();
  graphics_.clear();
  runs_.clear();
  firstVertex_ = list.vertices().size();
  firstIndex_ = list.indices().size();
}

void CanvasDrawCache::Note(const Node& n) {
  seen_.push_back(SeenOf(n));
  for (const auto& r : n.parts.graphics) {
    Graphic* g = r.Get();
    const bool enabled = g && g->enabled();
    graphics_.push_back({g, enabled});
    if (enabled) g->NoteLook();
  }
}

void CanvasDrawCache::End(const DrawList& list) {
  const auto& indices = list.indices();
  const auto& vertices = list.vertices();
  for (const DrawBatch& b : list.batches()) {
    const std::size_t end = b.firstIndex + b.indexCount;
    if (end <= firstIndex_) continue;
    // What is kept is drawn again as plain triangles: a clip or another blend is not kept.
    if (b.clipped || b.blend != BlendMode::Alpha) return;
    const std::size_t from = std::max<std::size_t>(b.firstIndex, firstIndex_);
    if (from >= end) continue;
    std::uint32_t lo = indices[from], hi = indices[from];
    for (std::size_t i = from; i < end; ++i) lo = std::min(lo, indices[i]), hi = std::max(hi, indices[i]);
    if (lo < firstVertex_) return;  // a run sharing vertices with what came before
    Run run{b.texture, {vertices.begin() + lo, vertices.begin() + hi + 1}, {}};
    if (!WholeQuads(indices, from, end, lo, hi)) {
      run.indices.reserve(end - from);
      for (std::size_t i = from; i < end; ++i) run.indices.push_back(indices[i] - lo);
    }
    runs_.push_back(std::move(run));
  }
  valid_ = true;
}

}  // namespace engine::ui_detail
