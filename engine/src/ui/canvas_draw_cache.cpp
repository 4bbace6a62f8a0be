/*
 * Records what a canvas appended to the draw list and decides whether it can be appended again
 * unchanged. Begin, one Note per visited node and End make a recording, which becomes valid only
 * if End gets through every batch. Unchanged compares the canvas-wide inputs, then tries
 * QuickCheck on the flat lists, then the walk in Check; Replay is for use after it returns true.
 * The counts in each Seen cut the flat lists into per-element slices, so recording and checking
 * must visit elements in the same order.
 */
#include "canvas_draw_cache.h"

#include <algorithm>

#include "engine/game_object.h"
#include "engine/transform.h"
#include "engine/ui/graphic.h"

namespace engine::ui_detail {
namespace {

// Compared exactly: the smallest difference, or a NaN, leads to a fresh drawing.
bool SameAffine(const Transform::Affine& a, const Transform::Affine& b) {
  return a.a == b.a && a.b == b.b && a.c == b.c && a.d == b.d && a.tx == b.tx && a.ty == b.ty && a.tz == b.tz;
}

// Elements are compared by local values, so a move of something above the canvas would go
// unnoticed without this.
Transform::Affine Above(const Canvas& c) {
  const Transform* p = c.transform().parent();
  return p ? p->LocalToWorld() : Transform::Affine{};
}

// Whether indices [from, end) are the quads of vertices lo..hi, four by four, as DrawQuad
// appends them.
bool WholeQuads(const DrawBuffer<std::uint32_t>& idx, std::size_t from, std::size_t end, std::uint32_t lo,
                std::uint32_t hi) {
  // Six indices go with four vertices: 12 indices need hi - lo + 1 = 8. Each quad must then read
  // v, v+1, v+2, v, v+2, v+3, the order that can be left out of a stored run.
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
  Seen s{};
  s.transform = &t;
  s.position = t.localPosition();
  s.scale = t.localScale();
  s.rotation = t.localRotation();
  s.mirrored = t.localMirrored();
  s.rect = n.rect;
  s.alpha = n.alpha;
  s.interactable = n.interactable;
  s.graphics = static_cast<std::uint32_t>(n.parts.graphics.size());
  return s;
}

CanvasDrawCache::GroupSeen CanvasDrawCache::GroupSeenOf(const CanvasGroup& g) {
  return {&g, g.alpha, g.enabled(), g.interactable, g.blocksRaycasts, g.ignoreParentGroups};
}

// Serves both a new entry from Note and an existing one from Check. It appends to the lists it is
// given, so the caller clears them before a pass.
void CanvasDrawCache::Track(Seen& s, const Transform& t, const RectTransform* rt, const UiParts& parts,
                            std::vector<GroupSeen>& groups, std::vector<const GameObject*>& hidden) {
  s.rt = rt;
  s.version = t.version();
  s.childrenVersion = t.childrenVersion();
  s.componentsVersion = t.gameObject().componentsVersion();
  s.shapeVersion = rt ? rt->shapeVersion() : 0;
  s.selectable = parts.selectable.Get();
  s.own = OwnGraphic(parts);
  if (const CanvasGroup* g = parts.group.Get()) groups.push_back(GroupSeenOf(*g));
  const std::size_t before = hidden.size();
  // Inactive children have no entry in seen_, so they are listed here for QuickCheck to notice
  // when one is shown.
  for (const Transform* ch : t.children())
    if (!ch->gameObject().activeInHierarchy()) hidden.push_back(&ch->gameObject());
  s.hidden = static_cast<std::uint32_t>(hidden.size() - before);
}

bool CanvasDrawCache::Unchanged(Canvas& c, RectTransform* rt, const Rect& screen, float scale, bool groupsAllow) {
  if (!valid_ || canvas_ != &c || !(screen == screen_) || scale != scale_ || groupsAllow != groupsAllow_ ||
      !SameAffine(Above(c), above_))
    return false;
  if (const int quick = QuickCheck(c, rt); quick >= 0) return quick == 1;
  // The walk fills separate lists because QuickCheck's must stay whole until it succeeds. A failed
  // walk may already have refreshed some counters in seen_, so the canvas has to be recorded
  // afresh before the next check.
  checkedNodes_ = checkedGraphics_ = 0;
  checkedGroups_.clear();
  checkedHidden_.clear();
  // The totals catch elements missing from the end: if five were recorded and the walk meets the
  // first four, every comparison passes but 4 != 5.
  const bool same = Check(c.transform(), rt, nullptr, 1.0f, groupsAllow) && checkedNodes_ == seen_.size() &&
                    checkedGraphics_ == graphics_.size();
  if (same) {  // the walk brought the counters, groups and hidden children up to date
    groups_.swap(checkedGroups_);
    hidden_.swap(checkedHidden_);
  }
  return same;
}

int CanvasDrawCache::QuickCheck(const Canvas& c, RectTransform* rt) {
  if (seen_.empty()) return -1;
  // In walk order, so an element is looked at only once its parent's child list is known to
  // hold it (what is destroyed leaves its parent's list first).
  std::size_t hi = 0;
  for (const Seen& s : seen_) {
    const Transform& t = *s.transform;
    const GameObject& go = t.gameObject();
    if (!go.activeInHierarchy() || t.version() != s.version || t.childrenVersion() != s.childrenVersion ||
        go.componentsVersion() != s.componentsVersion || (s.rt && s.rt->shapeVersion() != s.shapeVersion))
      return -1;
    // hi runs on across elements: with hidden counts 2, 0, 1 the first owns entries 0 and 1 and
    // the third owns entry 2.
    for (std::uint32_t k = 0; k < s.hidden; ++k)
      if (hidden_[hi++]->activeInHierarchy()) return -1;
  }
  static const UiParts kNone;
  // The canvas's own rectangle is the one worked out again; those below follow from it and from
  // shapes whose counters have just matched.
  if (!(ElementRectIn(c.transform().gameObject(), rt, rt ? rt->parts() : kNone, nullptr) == seen_.front().rect))
    return -1;
  // A changed field may still leave the resulting alpha and interactable as they were, so this
  // asks for the walk rather than a redraw.
  for (const GroupSeen& g : groups_)
    if (!(GroupSeenOf(*g.group) == g)) return -1;
  // As the walk goes: each selectable tints before its graphics are looked at.
  std::size_t gi = 0;
  for (const Seen& s : seen_) {
    if (s.alpha > 0 && s.selectable && s.selectable->enabled()) s.selectable->UpdateVisualState(s.interactable, s.own);
    for (std::uint32_t k = 0; k < s.graphics; ++k) {
      const GraphicSeen& gs = graphics_[gi++];
      const Graphic* g = gs.graphic;
      const bool enabled = g && g->enabled();
      // A different look is certain to need redrawing, so the answer is 0 and no walk follows.
      if (enabled != gs.enabled || (enabled && !g->LooksAsNoted())) return 0;
    }
  }
  return 1;
}

bool CanvasDrawCache::Check(Transform& t, RectTransform* rt, const Rect* parentRect, float alpha, bool interactable) {
  GameObject& go = t.gameObject();
  if (!go.activeInHierarchy()) return true;  // the walk leaves it out too
  // More active elements than were recorded, which also keeps the index below in range.
  if (checkedNodes_ >= seen_.size()) return false;
  Seen& seen = seen_[checkedNodes_++];
  if (seen.transform != &t) return false;
  static const UiParts kNone;
  const UiParts& parts = rt ? rt->parts() : kNone;
  // ApplyGroup needs it, but it does not affect what is drawn and so is not compared.
  bool raycasts = true;
  ApplyGroup(parts, alpha, raycasts, interactable);
  const Rect rect = ElementRectIn(go, rt, parts, parentRect);
  if (!(rect == seen.rect) || alpha != seen.alpha || interactable != seen.interactable ||
      parts.graphics.size() != seen.graphics || !(t.localPosition() == seen.position) ||
      t.localRotation() != seen.rotation || !(t.localScale() == seen.scale) || t.localMirrored() != seen.mirrored)
    return false;
  // Reached once the values match, even if the counters moved. An element moved and put back thus
  // costs one walk, and QuickCheck can succeed again next time.
  Track(seen, t, rt, parts, checkedGroups_, checkedHidden_);
  if (alpha > 0)
    if (Selectable* sel = parts.selectable.Get(); sel && sel->enabled())
      sel->UpdateVisualState(interactable, OwnGraphic(parts));
  for (const auto& r : parts.graphics) {
    const Graphic* g = r.Get();
    const bool enabled = g && g->enabled();
    // In range, because this element's graphics count was matched above and the recorded counts
    // add up to graphics_.size().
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
    // Empty indices mark a run of whole quads, for which DrawQuads needs only the vertices.
    if (!r.indices.empty()) {
      list.DrawTriangles(r.texture, r.vertices.data(), r.vertices.size(), r.indices.data(), r.indices.size());
      continue;
    }
    list.DrawQuads(r.texture, r.vertices.data(), r.vertices.size());
  }
}

void CanvasDrawCache::Begin(const DrawList& list, const Canvas& c, const Rect& screen, float scale, bool groupsAllow) {
  // Cleared first, so a drawing that never reaches the end of End leaves nothing to replay.
  valid_ = false;
  canvas_ = &c;
  screen_ = screen;
  scale_ = scale;
  groupsAllow_ = groupsAllow;
  above_ = Above(c);
  seen_.clear();
  graphics_.clear();
  groups_.clear();
  hidden_.clear();
  runs_.clear();
  firstVertex_ = list.vertices().size();
  firstIndex_ = list.indices().size();
}

void CanvasDrawCache::Note(const Node& n) {
  seen_.push_back(SeenOf(n));
  Track(seen_.back(), n.go.transform(), n.rt, n.parts, groups_, hidden_);
  for (const auto& r : n.parts.graphics) {
    Graphic* g = r.Get();
    const bool enabled = g && g->enabled();
    graphics_.push_back({g, enabled});
    // Sets the reference that LooksAsNoted is later asked about; disabled graphics are compared by
    // their enabled flag alone.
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
    // A batch may have begun before this canvas and been extended by it. With firstIndex 30,
    // indexCount 24 and firstIndex_ 42, only indices 42 to 53 are kept.
    const std::size_t from = std::max<std::size_t>(b.firstIndex, firstIndex_);
    if (from >= end) continue;
    std::uint32_t lo = indices[from], hi = indices[from];
    for (std::size_t i = from; i < end; ++i) lo = std::min(lo, indices[i]), hi = std::max(hi, indices[i]);
    if (lo < firstVertex_) return;  // a run sharing vertices with what came before
    // Takes vertices lo to hi inclusive. Indices are stored relative to lo, so with lo = 40 index
    // 43 becomes 3 and the run can be replayed anywhere in a list.
    Run run{b.texture, {vertices.begin() + lo, vertices.begin() + hi + 1}, {}};
    if (!WholeQuads(indices, from, end, lo, hi)) {
      run.indices.reserve(end - from);
      for (std::size_t i = from; i < end; ++i) run.indices.push_back(indices[i] - lo);
    }
    runs_.push_back(std::move(run));
  }
  // Also reached when nothing was appended: an empty canvas is a valid recording with no runs.
  valid_ = true;
}

}  // namespace engine::ui_detail
