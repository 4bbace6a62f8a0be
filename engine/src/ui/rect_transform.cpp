/*
 * Computes UI rectangles from anchors, pivot and size relative to the parent, and writes the
 * resulting position into the Transform. Rectangles are not stored: rect() works upwards through
 * the parents, while a layout pass hands each rectangle down to the children. Setters lay out
 * their subtree at once; enabling, reparenting and group changes only mark the element, and
 * LayOutChanged works through that queue, parents first. Component and child lookups are cached
 * and checked against version counters. A move made directly on the Transform is taken into
 * anchoredPosition_ by Fold.
 */
#include "engine/ui/rect_transform.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/context.h"
#include "engine/game_object.h"
#include "engine/serialize.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/selectable.h"

namespace engine {

RectTransform::RectTransform() { SetTicks(0); }

void RectTransform::Reflect(Fields<RectTransform>& f) {
  f("anchorMin", &RectTransform::anchorMin_);
  f("anchorMax", &RectTransform::anchorMax_);
  f("pivot", &RectTransform::pivot_);
  f("sizeDelta", &RectTransform::sizeDelta_);
  f("anchoredPosition", &RectTransform::anchoredPosition_);
}

// The canvas in its own units, centred on the origin: 1920 by 1080 pixels at scale 2 give 960 by
// 540, starting at {-480, -270}. Without a positive scale the reference resolution stands in.
Rect CanvasRect(const Canvas& canvas) {
  float s = canvas.scaleFactor();
  Vec2 size = s > 0 ? Vec2{static_cast<float>(canvas.pixelWidth()) / s, static_cast<float>(canvas.pixelHeight()) / s}
                    : canvas.referenceResolution;
  return {-size.x / 2, -size.y / 2, size.x, size.y};
}

namespace {
int LiveCount(const UiParts& p) {
  int n = 0;
  for (const auto& g : p.graphics) n += g.Get() != nullptr;
  return n + (p.group.Get() != nullptr) + (p.selectable.Get() != nullptr) + (p.layout.Get() != nullptr) +
         (p.canvas.Get() != nullptr);
}
}  // namespace

// The UI components on this object, from a cache with two checks: an unchanged component version
// answers at once, otherwise the component count and the number of live references decide whether
// to search again. The reference returned is to the cache itself, so a later call may refill what
// it shows.
const UiParts& RectTransform::parts() const {
  // The component list is as it was when they were last checked: no need to check again.
  const std::uint32_t version = gameObject().componentsVersion();
  if (partsChecked_ && version == partsVersion_) return parts_;
  partsChecked_ = true;
  partsVersion_ = version;
  const auto& comps = gameObject().components();
  // Found again when a component was added or removed, or one of those found has died.
  if (comps.size() == partsFor_ && LiveCount(parts_) == partsLive_) return parts_;
  parts_ = UiParts{};
  for (const auto& c : comps) {
    Component* comp = c.get();
    if (!comp || !comp->IsAlive()) continue;
    // All graphics are kept, but of the other kinds just the first in component order counts.
    if (auto* g = dynamic_cast<Graphic*>(comp)) {
      parts_.graphics.emplace_back(g);
    } else if (auto* cg = dynamic_cast<CanvasGroup*>(comp)) {
      if (!parts_.group) parts_.group = cg;
    } else if (auto* sel = dynamic_cast<Selectable*>(comp)) {
      if (!parts_.selectable) parts_.selectable = sel;
    } else if (auto* lg = dynamic_cast<LayoutGroup*>(comp)) {
      if (!parts_.layout) parts_.layout = lg;
    } else if (auto* cv = dynamic_cast<Canvas*>(comp)) {
      if (!parts_.canvas) parts_.canvas = cv;
    }
  }
  partsFor_ = comps.size();
  // Kept for the next check: a lower live count then means that one of the found components has
  // died, even if the list has the same length.
  partsLive_ = LiveCount(parts_);
  return parts_;
}

bool RectTransform::isCanvasRoot() const {
  const Canvas* c = parts().canvas.Get();
  return c && c->isRootCanvas();
}

// A null answer is cached too, so parentKnown_ tells "none" from "not looked up yet".
// OnTransformParentChanged drops the cached answer.
RectTransform* RectTransform::parentElement() const {
  if (!parentKnown_) {
    const Transform* p = transform().parent();
    parentElement_ = p ? p->gameObject().GetComponent<RectTransform>() : nullptr;
    parentKnown_ = true;
  }
  return parentElement_.Get();
}

const std::vector<RectTransform::Child>& RectTransform::childElements() const {
  const std::vector<Transform*>& now = transform().children();
  // Looked up again when a child came, went or moved, or a child's components changed.
  bool same = childrenKnown_ && transform().childrenVersion() == childrenVersion_;
  // childComponents_ runs parallel to the child list. An equal childrenVersion_ is tested first,
  // since it is what makes the index valid for both.
  for (std::size_t i = 0; same && i < now.size(); ++i)
    same = now[i]->gameObject().componentsVersion() == childComponents_[i];
  if (same) return children_;
  children_.clear();
  childComponents_.clear();
  for (Transform* ch : now) {
    children_.push_back({ch, ch->gameObject().GetComponent<RectTransform>()});
    childComponents_.push_back(ch->gameObject().componentsVersion());
  }
  childrenVersion_ = transform().childrenVersion();
  childrenKnown_ = true;
  return children_;
}

// Empty when there is no parent or the parent is neither an element nor a root canvas. Anchors
// then contribute nothing and the size is sizeDelta alone.
Rect RectTransform::parentRect() const {
  const Transform* p = transform().parent();
  if (!p) return {};
  if (const RectTransform* rt = parentElement()) return rt->rect();
  if (const Canvas* c = p->gameObject().GetComponent<Canvas>())
    if (c->isRootCanvas()) return CanvasRect(*c);
  return {};
}

// Worked out afresh on each call by climbing to the canvas or the topmost element, so the cost
// grows with depth. Layout passes use RectIn with a known parent rectangle instead.
Rect RectTransform::rect() const {
  if (const Canvas* c = parts().canvas.Get())
    if (c->isRootCanvas()) return CanvasRect(*c);
  return RectIn(parentRect());
}

// The rectangle in local space, where the pivot is the origin. Stretched over a parent 400 wide
// with sizeDelta -20 it is 380 wide, and a centred pivot puts its left edge at -190.
Rect RectTransform::RectIn(const Rect& pr) const {
  Vec2 size{(anchorMax_.x - anchorMin_.x) * pr.width + sizeDelta_.x,
            (anchorMax_.y - anchorMin_.y) * pr.height + sizeDelta_.y};
  return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

// Where the pivot goes in the parent's space: a point between the two anchors, chosen by the pivot
// fraction, plus anchoredPosition_. In a parent from -200 to 200, anchors 0.25 and 0.75 lie at
// -100 and 100, and a pivot of 0.5 picks 0.
Vec2 RectTransform::LayoutPosition(const Rect& pr) const {
  Vec2 lo{pr.x + anchorMin_.x * pr.width, pr.y + anchorMin_.y * pr.height};
  Vec2 hi{pr.x + anchorMax_.x * pr.width, pr.y + anchorMax_.y * pr.height};
  Vec2 anchor{lo.x + (hi.x - lo.x) * pivot_.x, lo.y + (hi.y - lo.y) * pivot_.y};
  return anchor + anchoredPosition_;
}

// Takes in a move made on the Transform since the last write: if 10 was written and 15 is found,
// anchoredPosition_ grows by 5. It has to run before the position is written again, or that move
// is lost. Before the first layout there is nothing written to compare with.
void RectTransform::Fold() const {
  if (!laidOut_) return;
  Vec3 lp = transform().localPosition();
  Vec2 now{lp.x, lp.y};
  if (now != written_) {
    anchoredPosition_ += now - written_;
    written_ = now;
  }
}

Vec2 RectTransform::anchoredPosition() const {
  Fold();
  return anchoredPosition_;
}

void RectTransform::WritePosition(Vec2 pos) {
  Vec3 lp = transform().localPosition();
  if (!laidOut_ || lp.x != pos.x || lp.y != pos.y) transform().SetLocalPosition({pos.x, pos.y, lp.z});
  // Read back instead of assuming pos was stored exactly; a small difference would look to Fold
  // like an outside move and build up.
  Vec3 after = transform().localPosition();
  written_ = {after.x, after.y};
  laidOut_ = true;
}

// Positions this element alone, not its children. A root canvas takes its rectangle from the
// canvas and is left where it is.
void RectTransform::ApplyLayout() {
  if (isCanvasRoot()) return;
  Fold();
  WritePosition(LayoutPosition(parentRect()));
}

void RectTransform::ApplyLayoutTree(const Rect& parentRect) {
  const UiParts& p = parts();
  // Cleared before the work, so that a mark made while arranging queues the element again.
  layoutDirty_ = false;
  Fold();
  WritePosition(LayoutPosition(parentRect));
  // Arrange runs before the rectangle is computed, because a group that fits its content may
  // change its own size. The children then inherit the final one.
  if (LayoutGroup* g = p.layout.Get(); g && g->enabled()) g->Arrange();
  Rect mine = RectIn(parentRect);
  for (const Child& child : childElements()) {
    if (RectTransform* rt = child.rect.Get()) {
      rt->ApplyLayoutTree(mine);
    } else {
      // The object between has no rectangle to pass on, so an empty one is given and anchors have
      // no effect. The search goes one level down and no further.
      for (Transform* grand : child.transform->children())  // a plain object between two elements
        if (RectTransform* g = grand->gameObject().GetComponent<RectTransform>()) g->ApplyLayoutTree({});
    }
  }
}

// Entry point for laying out an element with everything below it. A root canvas skips the
// positioning step and starts from its canvas rectangle.
void RectTransform::ApplyLayoutRecursive() {
  if (!isCanvasRoot()) return ApplyLayoutTree(parentRect());
  layoutDirty_ = false;
  if (LayoutGroup* g = parts().layout.Get(); g && g->enabled()) g->Arrange();
  Rect mine = rect();
  for (const Child& child : childElements()) {
    if (RectTransform* rt = child.rect.Get()) {
      rt->ApplyLayoutTree(mine);
    } else {
      for (Transform* grand : child.transform->children())
        if (RectTransform* g = grand->gameObject().GetComponent<RectTransform>()) g->ApplyLayoutTree({});
    }
  }
}

namespace {
// What asked to be laid out at the next pass (of any context: each pass takes its own).
std::vector<Ref<RectTransform>>& Pending() {
  static std::vector<Ref<RectTransform>> pending;
  return pending;
}
constexpr int kMaxLayoutRounds = 8;  // a layout group fitting its size asks once more
}  // namespace

// The flag doubles as "already queued", so repeated marks add one entry.
void RectTransform::MarkLayoutDirty() {
  if (layoutDirty_) return;
  layoutDirty_ = true;
  Pending().emplace_back(this);
}

// The parent's group places this element by its size, so it has to arrange again when that
// changes. Parents without an enabled group are left alone.
void RectTransform::ParentGroupChanged() const {
  if (RectTransform* p = parentElement())
    if (const LayoutGroup* g = p->parts().layout.Get(); g && g->enabled()) p->MarkLayoutDirty();
}

int RectTransform::Depth() const {
  int d = 0;
  for (const Transform* t = transform().parent(); t; t = t->parent()) ++d;
  return d;
}

// Looks at ancestors only; a canvas on this object itself does not count.
bool RectTransform::UnderCanvas() const {
  for (const Transform* t = transform().parent(); t; t = t->parent())
    if (t->gameObject().GetComponent<Canvas>()) return true;
  return false;
}

// Runs in rounds because laying out can mark more elements. Whatever is still queued after the
// last round waits for the next call.
void RectTransform::LayOutChanged(const Context& ctx) {
  std::vector<Ref<RectTransform>>& pending = Pending();
  for (int round = 0; round < kMaxLayoutRounds && !pending.empty(); ++round) {
    std::vector<std::pair<int, RectTransform*>> batch;
    std::vector<Ref<RectTransform>> others;
    for (const Ref<RectTransform>& r : pending) {
      RectTransform* rt = r.Get();
      // Entries whose flag is down were laid out in the meantime through a setter or an ancestor.
      if (!rt || !rt->layoutDirty_ || rt->gameObject().destroyed()) continue;
      if (&rt->gameObject().context() != &ctx)
        others.push_back(r);
      else
        batch.emplace_back(rt->Depth(), rt);
    }
    // Replaced before anything is laid out, so that marks made during the batch land in the new
    // list and are met in the next round.
    pending = std::move(others);
    // Shallow elements first: laying out a parent clears the flags below it, and those entries are
    // then skipped instead of being done twice.
    std::stable_sort(batch.begin(), batch.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [depth, rt] : batch) {
      if (!rt->layoutDirty_) continue;  // laid out with an element above it
      if (rt->isCanvasRoot() || rt->UnderCanvas())
        rt->ApplyLayoutRecursive();
      else
        rt->layoutDirty_ = false;  // outside a canvas only its setters lay it out
    }
    // Just entries of other contexts remain, and further rounds would not shrink them.
    if (batch.empty()) break;
  }
}

void RectTransform::OnEnable() {
  MarkLayoutDirty();
  ParentGroupChanged();
}

void RectTransform::OnDisable() { ParentGroupChanged(); }

void RectTransform::OnTransformParentChanged() {
  // Must come before ParentGroupChanged, which would otherwise reach the old parent through the
  // cache.
  parentKnown_ = false;
  MarkLayoutDirty();
  ParentGroupChanged();
}

void RectTransform::OnTransformChildrenChanged() {
  childrenKnown_ = false;
  if (const LayoutGroup* g = parts().layout.Get(); g && g->enabled()) MarkLayoutDirty();
}

// Common end of the shape setters. The subtree is laid out at once, so positions are right when
// the setter returns, and the parent's group is told if the shape really differs.
void RectTransform::Changed(const Shape& before) {
  ++shapeVersion_;
  if (gameObject().destroyed()) return;
  ApplyLayoutRecursive();
  if (shape() != before) ParentGroupChanged();  // a group that placed it sees the change
}

// The setters share one order: Fold takes in an outside move, the old shape is kept for
// comparison, then the field is written and Changed does the rest.
void RectTransform::SetAnchorMin(Vec2 a) {
  Fold();
  const Shape before = shape();
  anchorMin_ = a;
  Changed(before);
}
void RectTransform::SetAnchorMax(Vec2 a) {
  Fold();
  const Shape before = shape();
  anchorMax_ = a;
  Changed(before);
}
// Sets both anchors with one layout, where two separate calls would run it twice.
void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
  Fold();
  const Shape before = shape();
  anchorMin_ = min;
  anchorMax_ = max;
  Changed(before);
}
// anchoredPosition_ stays as it is, so the rectangle shifts around the pivot: an element 100 wide
// going from pivot 0.5 to 0 moves right by 50 when its anchors share one point.
void RectTransform::SetPivot(Vec2 p) {
  Fold();
  const Shape before = shape();
  pivot_ = p;
  Changed(before);
}
void RectTransform::SetSizeDelta(Vec2 s) {
  Fold();
  const Shape before = shape();
  sizeDelta_ = s;
  Changed(before);
}
void RectTransform::SetAnchoredPosition(Vec2 p) {
  // Without this the Fold inside ApplyLayout would add a pending outside move to the new value:
  // setting 100 after a move of 5 would end at 105.
  Fold();
  const Shape before = shape();
  anchoredPosition_ = p;
  ApplyLayout();  // the children sit relative to this pivot: they do not move in this space
  if (shape() != before) ParentGroupChanged();
}

// RectIn solved for sizeDelta: a width of 300 with anchors stretched over a parent of 400 needs
// -100. Axis 0 is the width, any other value the height.
void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
  Fold();
  const Shape before = shape();
  Rect pr = parentRect();
  if (axis == 0)
    sizeDelta_.x = size - (anchorMax_.x - anchorMin_.x) * pr.width;
  else
    sizeDelta_.y = size - (anchorMax_.y - anchorMin_.y) * pr.height;
  Changed(before);
}

// Changes the anchors and leaves sizeDelta as it is, so the size can change: 100 wide on a point
// anchor becomes 500 when stretched over a parent of 400.
void RectTransform::SetAnchorPreset(AnchorPreset preset, bool setPivot) {
  Vec2 lo, hi;
  switch (preset) {
    case AnchorPreset::TopLeft:
      lo = hi = {0, 1};
      break;
    case AnchorPreset::TopCenter:
      lo = hi = {0.5f, 1};
      break;
    case AnchorPreset::TopRight:
      lo = hi = {1, 1};
      break;
    case AnchorPreset::MiddleLeft:
      lo = hi = {0, 0.5f};
      break;
    case AnchorPreset::MiddleCenter:
      lo = hi = {0.5f, 0.5f};
      break;
    case AnchorPreset::MiddleRight:
      lo = hi = {1, 0.5f};
      break;
    case AnchorPreset::BottomLeft:
      lo = hi = {0, 0};
      break;
    case AnchorPreset::BottomCenter:
      lo = hi = {0.5f, 0};
      break;
    case AnchorPreset::BottomRight:
      lo = hi = {1, 0};
      break;
    case AnchorPreset::StretchTop:
      lo = {0, 1}, hi = {1, 1};
      break;
    case AnchorPreset::StretchMiddle:
      lo = {0, 0.5f}, hi = {1, 0.5f};
      break;
    case AnchorPreset::StretchBottom:
      lo = {0, 0}, hi = {1, 0};
      break;
    case AnchorPreset::StretchLeft:
      lo = {0, 0}, hi = {0, 1};
      break;
    case AnchorPreset::StretchCenter:
      lo = {0.5f, 0}, hi = {0.5f, 1};
      break;
    case AnchorPreset::StretchRight:
      lo = {1, 0}, hi = {1, 1};
      break;
    case AnchorPreset::StretchAll:
      lo = {0, 0}, hi = {1, 1};
      break;
  }
  Fold();
  const Shape before = shape();
  anchorMin_ = lo;
  anchorMax_ = hi;
  // The midpoint of the anchors: StretchTop gives {0.5, 1}.
  if (setPivot) pivot_ = {(lo.x + hi.x) / 2, (lo.y + hi.y) / 2};
  Changed(before);
}

// Corners go bottom left, bottom right, top right, top left in local space; world coordinates are
// used as screen coordinates here.
void RectTransform::GetScreenCorners(Vec2 out[4]) const {
  Rect r = rect();
  Transform::Affine m = transform().LocalToWorld();
  Vec3 c[4] = {{r.x, r.y, 0}, {r.x + r.width, r.y, 0}, {r.x + r.width, r.y + r.height, 0}, {r.x, r.y + r.height, 0}};
  for (int i = 0; i < 4; ++i) out[i] = m.Apply(c[i]);
}

bool RectTransform::ScreenToLocal(Vec2 screen, Vec2& local) const {
  Transform::Affine m = transform().LocalToWorld();
  float det = m.a * m.d - m.b * m.c;
  // A transform flattened to a line or point, for instance by a zero scale, has no inverse. local
  // is then left unwritten.
  if (std::fabs(det) < 1e-12f) return false;
  local = m.Inverse().Apply(Vec3{screen.x, screen.y, 0});
  return true;
}

bool RectTransform::ContainsScreenPoint(Vec2 screen) const { return ContainsScreenPoint(screen, rect()); }

// For callers that already hold the rectangle and can spare the climb to the canvas. A negative
// width or height contains no point.
bool RectTransform::ContainsScreenPoint(Vec2 screen, const Rect& r) const {
  Vec2 local;
  if (!ScreenToLocal(screen, local)) return false;
  // Closed on every side: a press on the rectangle's edge counts whichever way it is turned.
  return local.x >= r.x && local.x <= r.x + r.width && local.y >= r.y && local.y <= r.y + r.height;
}

}  // namespace engine
