#pragma once
// A scene object's place in the tree: local position, rotation about z (degrees), scale and an
// optional mirror (a half turn about y, which flips x), and its parent and ordered children.
// World values are composed on demand from the parents and kept until it or a parent changes,
// so a transform read many times a frame (physics, drawing, behaviours) composes them once.
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/math.h"

namespace engine {

class Component;
class GameObject;
class TransformChangeLog;

// One component's watch on a transform (a body's or a collider's, for the physics world): a
// watched transform keeps its watches in a list, so the watching system goes from a changed
// transform straight to the components that mirror it.
struct TransformWatch {
  Component* owner = nullptr;
  int kind = 0;  // the watching system's own tag
  TransformWatch* next = nullptr;
};

class Transform {
 public:
  explicit Transform(GameObject* owner) : owner_(owner) {}
  ~Transform();
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& gameObject() const { return *owner_; }

  // --- tree ---
  Transform* parent() const { return parent_; }
  // Re-parents keeping the world pose when `worldPositionStays`. A null parent makes a root.
  // Refused (with an error) when `p` lies under this transform.
  void SetParent(Transform* p, bool worldPositionStays = true);
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int index) const;
  const std::vector<Transform*>& children() const { return children_; }
  // A child by name, or a path of names separated by '/'. Inactive children are found too.
  Transform* Find(std::string_view path) const;
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  Transform* root();
  bool IsChildOf(const Transform* other) const;  // true for itself too, as engines do
  // Counts the changes of the child list (a child added, removed or moved among its
  // siblings), so what is derived from the children can tell when to derive it again.
  std::uint32_t childrenVersion() const { return childrenVersion_; }

  // --- local pose ---
  Vec3 localPosition() const { return localPosition_; }
  void SetLocalPosition(Vec3 p);
  float localRotation() const { return localRotation_; }  // degrees about z
  void SetLocalRotation(float degrees);
  // Both at once, marking the subtree changed once (the physics write-back's path).
  void SetLocalPositionAndRotation(Vec3 p, float degrees);
  Vec3 localScale() const { return localScale_; }
  void SetLocalScale(Vec3 s);
  bool localMirrored() const { return localMirrored_; }  // y Euler angle 180
  void SetLocalMirrored(bool m);

  // --- world pose ---
  Vec3 position() const;
  void SetPosition(Vec3 p);
  float rotation() const;  // world angle about z, in [0, 360)
  void SetRotation(float degrees);
  bool mirrored() const;
  void SetPositionAndRotation(Vec3 p, float degrees);
  Vec3 lossyScale() const;
  Vec3 right() const;  // world direction of local +x
  Vec3 up() const;     // world direction of local +y
  // Turns the object so its local +x points along `dir` (as setting `right` does).
  void SetRight(Vec2 dir);
  void Translate(Vec3 delta) { SetPosition(position() + delta); }
  void Rotate(float degrees) { SetLocalRotation(localRotation_ + degrees); }

  Vec3 TransformPoint(Vec3 local) const;
  Vec3 InverseTransformPoint(Vec3 world) const;
  Vec3 TransformDirection(Vec3 local) const;  // rotation and mirror only
  Vec3 InverseTransformDirection(Vec3 world) const;
  Vec3 TransformVector(Vec3 local) const;  // rotation, mirror and scale

  // Raised whenever this transform's world pose may have changed (its own or a parent's edit);
  // systems that mirror transforms (physics) read and clear it. Only an edit raises it, so a
  // mirror can learn of every raise (TransformChangeLog).
  bool hasChanged() const { return changed_; }
  void ClearChanged() { changed_ = false; }
  // Counts the changes of this transform's world pose (its own edits and its parents'); equal
  // counts mean nothing moved it in between.
  std::uint32_t version() const { return version_; }

  // A 2D affine map: world = [a c; b d] * local + [tx ty]; z is carried separately.
  struct Affine {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0, tz = 0;
    Vec3 Apply(Vec3 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty, p.z + tz}; }
    Vec3 ApplyVector(Vec3 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y, v.z}; }
    Affine operator*(const Affine& o) const;
    Affine Inverse() const;
  };
  Affine LocalToWorld() const;
  Affine WorldToLocal() const { return LocalToWorld().Inverse(); }
  // This transform's own step of LocalToWorld (a walk down a tree composes these).
  Affine LocalMatrix() const;

 private:
  friend class GameObject;
  friend class Context;
  friend class TransformChangeLog;
  void MarkChanged();
  // The local pose set; `logSelf` false keeps this transform itself out of its change log.
  void SetLocalPose(Vec3 p, float degrees, bool logSelf);
  void InvalidateWorld();  // this and the subtree below: the cached world values are stale
  void Detach();           // removes itself from its parent's children without changing its pose

  GameObject* owner_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  Vec3 localPosition_{};
  float localRotation_ = 0;
  Vec3 localScale_{1, 1, 1};
  bool localMirrored_ = false;

  // Cached values, each valid while its bit is set. A local edit clears kLocal here; any edit
  // clears the world bits here and in the subtree.
  enum : unsigned char { kLocal = 1, kWorld = 2, kRotation = 4, kMirrored = 8 };
  mutable unsigned char valid_ = 0;
  std::uint32_t version_ = 0;
  bool changed_ = true;
  // The mirror watching this transform, its watches, and whether this transform is in its
  // log now.
  bool logged_ = false;
  TransformChangeLog* log_ = nullptr;
  std::uint32_t childrenVersion_ = 0;
  TransformWatch* watches_ = nullptr;
  mutable bool cachedMirrored_ = false;
  mutable float cachedRotation_ = 0;
  mutable Affine cachedLocal_;
  mutable Affine cachedWorld_;
};

}  // namespace engine
