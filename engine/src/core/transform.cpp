/*
 * Keeps a tree of 2D poses with a z offset and answers world-space questions by walking up the
 * parents. The local matrix and the world results are computed on demand and cached under bits of
 * valid_. Setters of local values clear all the bits, then MarkChanged clears the world bits
 * through the subtree, raises version_ and enters the transforms in the change log if they have
 * one. World setters convert to the parent's space and end in the local setters, which refuse
 * non-finite numbers.
 */
#include "engine/transform.h"

#include <algorithm>
#include <cmath>

#include "engine/context.h"
#include "engine/game_object.h"
#include "engine/internal/context_machinery.h"
#include "engine/internal/transform_change_log.h"
#include "engine/log.h"

namespace engine {
namespace {

// Brings an angle into [0, 360). fmod keeps the sign, so -90 stays -90 and then becomes 270.
float Wrap360(float a) {
  float r = std::fmod(a, 360.0f);
  if (r < 0) r += 360.0f;
  // A tiny negative such as -1e-9 rounds to exactly 360 in the addition above, so it has to be
  // brought back to 0.
  if (r >= 360.0f) r -= 360.0f;
  return r;
}

void NotifyChildrenChanged(Transform* t) {
  // SetParent passes the old and new parents unchecked, and either is null when the object is or
  // becomes a root.
  if (!t) return;
  for (const auto& c : t->gameObject().components())
    if (c) c->OnTransformChildrenChanged();
}

void NotifyParentChanged(Transform& t) {
  for (const auto& c : t.gameObject().components())
    if (c) c->OnTransformParentChanged();
  for (Transform* ch : t.children()) NotifyParentChanged(*ch);
}

}  // namespace

// The result applies o first and then this one. (a, b) is where the x axis lands and (c, d) where
// the y axis lands; z is only added, never rotated or scaled.
Transform::Affine Transform::Affine::operator*(const Affine& o) const {
  Affine r;
  r.a = a * o.a + c * o.b;
  r.b = b * o.a + d * o.b;
  r.c = a * o.c + c * o.d;
  r.d = b * o.c + d * o.d;
  r.tx = a * o.tx + c * o.ty + tx;
  r.ty = b * o.tx + d * o.ty + ty;
  r.tz = tz + o.tz;
  return r;
}

Transform::Affine Transform::Affine::Inverse() const {
  Affine r;
  float det = a * d - b * c;
  // A determinant near zero, as from a zero scale, is held at 1e-12 with its sign kept, which
  // gives huge numbers instead of a division by zero.
  if (std::fabs(det) < 1e-12f) det = det < 0 ? -1e-12f : 1e-12f;
  float inv = 1.0f / det;
  r.a = d * inv;
  r.b = -b * inv;
  r.c = -c * inv;
  r.d = a * inv;
  // Uses the inverted coefficients, so it must come after them. With scale 2 and tx 10, r.a is 0.5
  // and r.tx is -5.
  r.tx = -(r.a * tx + r.c * ty);
  r.ty = -(r.b * tx + r.d * ty);
  r.tz = -tz;
  return r;
}

Transform::Affine Transform::LocalMatrix() const {
  if (valid_ & kLocal) return cachedLocal_;
  // local = translate * mirror * rotate * scale
  float rad = localRotation_ * kDeg2Rad;
  float cs = std::cos(rad), sn = std::sin(rad);
  // The mirror acts after the rotation and flips only the x output, which is why m appears in a
  // and c alone. At 0 degrees a mirrored +x axis points to (-1, 0); at 90 degrees it still points
  // to (0, 1).
  float m = localMirrored_ ? -1.0f : 1.0f;
  Affine& r = cachedLocal_;
  r.a = m * cs * localScale_.x;
  r.b = sn * localScale_.x;
  r.c = -m * sn * localScale_.y;
  r.d = cs * localScale_.y;
  r.tx = localPosition_.x;
  r.ty = localPosition_.y;
  r.tz = localPosition_.z;
  valid_ |= kLocal;
  return r;
}

// Composed from the object up, parent by parent, as it always was: a product taken from the
// parent's cached world matrix would round differently and move the simulation.
Transform::Affine Transform::LocalToWorld() const {
  if (valid_ & kWorld) return cachedWorld_;
  Affine m = LocalMatrix();
  // Each parent goes on the left, so a point passes through the nearest parent first and the root
  // last.
  for (const Transform* p = parent_; p; p = p->parent_) m = p->LocalMatrix() * m;
  cachedWorld_ = m;
  valid_ |= kWorld;
  return m;
}

Transform::~Transform() {
  // The log holds raw pointers, so a logged transform has to leave it before its memory goes.
  if (logged_ && log_) log_->Remove(*this);
}

void Transform::MarkChanged() {
  changed_ = true;
  ++version_;
  // The local matrix does not depend on the parents, so it survives their changes. A caller that
  // alters a local value must clear valid_ itself beforehand.
  valid_ &= kLocal;
  if (log_ && !logged_) log_->Add(*this);
  // Visits the whole subtree even if it was already marked, because a child may have cached its
  // world matrix again since then.
  for (Transform* c : children_) c->MarkChanged();
}

// Drops cached world values without setting changed_ or touching the log. SetParent relies on this
// while it relinks, and calls MarkChanged once at the end.
void Transform::InvalidateWorld() {
  valid_ &= kLocal;
  ++version_;
  for (Transform* c : children_) c->InvalidateWorld();
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  return children_[static_cast<std::size_t>(index)];
}

// Matches one level per path part and takes the first living child of that name, without going
// back to try a later one. An empty path returns this transform.
Transform* Transform::Find(std::string_view path) const {
  const Transform* cur = this;
  while (!path.empty()) {
    auto slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const Transform* next = nullptr;
    for (Transform* c : cur->children_)
      if (!c->gameObject().destroyed() && c->gameObject().name() == part) {
        next = c;
        break;
      }
    if (!next) return nullptr;
    cur = next;
    if (slash == std::string_view::npos) break;
    path.remove_prefix(slash + 1);
  }
  return const_cast<Transform*>(cur);
}

int Transform::GetSiblingIndex() const {
  if (!parent_) {
    auto roots = owner_->context().Roots();
    auto it = std::find(roots.begin(), roots.end(), owner_);
    return it == roots.end() ? 0 : static_cast<int>(it - roots.begin());
  }
  auto& sib = parent_->children_;
  return static_cast<int>(std::find(sib.begin(), sib.end(), this) - sib.begin());
}

void Transform::SetSiblingIndex(int index) {
  if (!parent_) return;
  auto& sib = parent_->children_;
  sib.erase(std::find(sib.begin(), sib.end(), this));
  // Clamped after the removal, when the list is one shorter: among three siblings, index 5 becomes
  // 2, the last place.
  index = std::clamp(index, 0, static_cast<int>(sib.size()));
  sib.insert(sib.begin() + index, this);
  ++parent_->childrenVersion_;
  NotifyChildrenChanged(parent_);
}

void Transform::SetAsLastSibling() {
  if (parent_) SetSiblingIndex(parent_->childCount());
}

Transform* Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return t;
}

// A transform counts as a child of itself, and SetParent depends on that to refuse making an
// object its own parent.
bool Transform::IsChildOf(const Transform* other) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == other) return true;
  return false;
}

// Only unlinks and invalidates; sending the notifications is up to the caller.
void Transform::Detach() {
  if (!parent_) return;
  InvalidateWorld();
  auto& sib = parent_->children_;
  sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
  ++parent_->childrenVersion_;
  parent_ = nullptr;
}

void Transform::SetParent(Transform* p, bool worldPositionStays) {
  if (p == parent_) return;
  if (p && p->IsChildOf(this)) {
    Log::Error("SetParent refused: the new parent lies under the object '" + owner_->name() + "'");
    return;
  }
  // The world pose is read before Detach, while the old parent chain is still in place.
  Vec3 wp = position();
  float wr = rotation();
  Vec3 ws = lossyScale();
  bool wm = mirrored();
  Transform* old = parent_;
  Detach();
  parent_ = p;
  if (p) {
    p->children_.push_back(this);
    ++p->childrenVersion_;
  }
  InvalidateWorld();
  if (worldPositionStays) {
    Vec3 ps = p ? p->lossyScale() : Vec3{1, 1, 1};
    // World scale 6 under a parent of scale 2 gives a local scale of 3. A parent scale near zero
    // cannot be divided out, so the world value is used as it is.
    auto safe = [](float a, float b) { return std::fabs(b) < 1e-6f ? a : a / b; };
    localScale_ = {safe(ws.x, ps.x), safe(ws.y, ps.y), safe(ws.z, ps.z)};
    // Two mirrors cancel out, so the local flag is set only when the wanted world mirror differs
    // from the parent's. SetRotation reads this flag, so it must be set first.
    localMirrored_ = wm != (p ? p->mirrored() : false);
    valid_ = 0;
    SetRotation(wr);
    SetPosition(wp);
  }
  MarkChanged();
  NotifyChildrenChanged(old);
  NotifyChildrenChanged(p);
  NotifyParentChanged(*this);
  // Re-evaluates activity under the new parent.
  detail::ContextMachinery::SetActive(owner_->context(), owner_, owner_->activeSelf());
}

void Transform::SetLocalPosition(Vec3 p) {
  // A NaN let in here would spread to the world matrix of every descendant.
  if (!mathf::IsFinite(p)) {
    Log::Warning("Ignored a non-finite position for '" + owner_->name() + "'");
    return;
  }
  localPosition_ = p;
  valid_ = 0;
  MarkChanged();
}

void Transform::SetLocalRotation(float degrees) {
  if (!std::isfinite(degrees)) {
    Log::Warning("Ignored a non-finite rotation for '" + owner_->name() + "'");
    return;
  }
  localRotation_ = degrees;
  valid_ = 0;
  MarkChanged();
}

void Transform::SetLocalPositionAndRotation(Vec3 p, float degrees) { SetLocalPose(p, degrees, true); }

void Transform::SetLocalPose(Vec3 p, float degrees, bool logSelf) {
  if (!mathf::IsFinite(p) || !std::isfinite(degrees)) {
    Log::Warning("Ignored a non-finite pose for '" + owner_->name() + "'");
    return;
  }
  localPosition_ = p;
  localRotation_ = degrees;
  valid_ = 0;
  // Without logSelf this transform stays out of the change log, but its version still advances and
  // its children are marked and logged as usual, since their world pose moved too.
  if (logSelf) {
    MarkChanged();
    return;
  }
  changed_ = true;
  ++version_;
  for (Transform* c : children_) c->MarkChanged();
}

void Transform::SetLocalScale(Vec3 s) {
  if (!mathf::IsFinite(s)) {
    Log::Warning("Ignored a non-finite scale for '" + owner_->name() + "'");
    return;
  }
  localScale_ = s;
  valid_ = 0;
  MarkChanged();
}

void Transform::SetLocalMirrored(bool m) {
  localMirrored_ = m;
  valid_ = 0;
  MarkChanged();
}

Vec3 Transform::position() const { return LocalToWorld().Apply({0, 0, 0}); }

void Transform::SetPosition(Vec3 p) {
  if (!parent_) return SetLocalPosition(p);
  SetLocalPosition(parent_->WorldToLocal().Apply(p));
}

// World rotation and mirror compose as mirror^m * rotate(a); a mirrored parent turns its
// child's angle the other way.
float Transform::rotation() const {
  if (valid_ & kRotation) return cachedRotation_;
  float angle = localRotation_;
  for (const Transform* t = this; t->parent_; t = t->parent_) {
    // angle so far is relative to t->parent_; fold in the parent's own rotation
    const Transform* p = t->parent_;
    bool childMirror = false;
    // An odd number of mirrors below p reverses p's share of the angle. A mirrored child at 30
    // under a parent at 90 gives 30 - 90 = -60, which wraps to 300.
    for (const Transform* q = this; q != p; q = q->parent_) childMirror ^= q->localMirrored_;
    angle += childMirror ? -p->localRotation_ : p->localRotation_;
  }
  cachedRotation_ = Wrap360(angle);
  valid_ |= kRotation;
  return cachedRotation_;
}

bool Transform::mirrored() const {
  if (valid_ & kMirrored) return cachedMirrored_;
  bool m = false;
  for (const Transform* t = this; t; t = t->parent_) m ^= t->localMirrored_;
  cachedMirrored_ = m;
  valid_ |= kMirrored;
  return m;
}

void Transform::SetRotation(float degrees) {
  if (!std::isfinite(degrees)) {
    Log::Warning("Ignored a non-finite rotation for '" + owner_->name() + "'");
    return;
  }
  if (!parent_) return SetLocalRotation(degrees);
  float parentAngle = parent_->rotation();
  // Undoes the folding in rotation(). A mirrored child wanted at 300 under a parent at 90 is
  // stored as 390, and reading it back gives 390 - 90 = 300.
  SetLocalRotation(localMirrored_ ? degrees + parentAngle : degrees - parentAngle);
}

void Transform::SetPositionAndRotation(Vec3 p, float degrees) {
  // Each part is checked on its own, so a non-finite position is ignored while a good rotation
  // still takes effect.
  SetRotation(degrees);
  SetPosition(p);
}

// Multiplies the local scales axis by axis and ignores rotation, so it is only approximate under a
// rotated parent with uneven scale. Mirroring does not show in the sign.
Vec3 Transform::lossyScale() const {
  Vec3 s = localScale_;
  for (const Transform* p = parent_; p; p = p->parent_) s = Vec3::Scale(s, p->localScale_);
  return s;
}

Vec3 Transform::right() const {
  float r = rotation() * kDeg2Rad;
  float m = mirrored() ? -1.0f : 1.0f;
  return {m * std::cos(r), std::sin(r), 0};
}

Vec3 Transform::up() const {
  float r = rotation() * kDeg2Rad;
  float m = mirrored() ? -1.0f : 1.0f;
  return {-m * std::sin(r), std::cos(r), 0};
}

void Transform::SetRight(Vec2 dir) {
  // A vector shorter than about 1e-6 has no usable direction, so the rotation is left alone.
  if (dir.SqrMagnitude() < 1e-12f || !mathf::IsFinite(dir)) return;
  float a = std::atan2(dir.y, dir.x) * kRad2Deg;
  // with a mirror, local +x maps to (-cos, sin): the angle that gives `dir` is 180 - a
  SetRotation(mirrored() ? 180.0f - a : a);
}

Vec3 Transform::TransformPoint(Vec3 local) const { return LocalToWorld().Apply(local); }
Vec3 Transform::InverseTransformPoint(Vec3 world) const { return WorldToLocal().Apply(world); }
Vec3 Transform::TransformVector(Vec3 local) const { return LocalToWorld().ApplyVector(local); }

// Applies rotation and mirror but neither scale nor position, so the length is kept.
Vec3 Transform::TransformDirection(Vec3 local) const {
  float r = rotation() * kDeg2Rad;
  float m = mirrored() ? -1.0f : 1.0f;
  float cs = std::cos(r), sn = std::sin(r);
  return {m * (cs * local.x - sn * local.y), sn * local.x + cs * local.y, local.z};
}

Vec3 Transform::InverseTransformDirection(Vec3 world) const {
  float r = rotation() * kDeg2Rad;
  float m = mirrored() ? -1.0f : 1.0f;
  float cs = std::cos(r), sn = std::sin(r);
  // Undone in reverse order: the mirror, which is its own inverse, comes off first and then the
  // rotation.
  float x = m * world.x;
  return {cs * x + sn * world.y, -sn * x + cs * world.y, world.z};
}

}  // namespace engine
