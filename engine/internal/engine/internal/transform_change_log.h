#pragma once
// The transforms a mirroring system (the physics world) must look at again. A watched
// transform whose changed flag goes up is put in once; the system drains the log when it
// brings its mirror up to date, and so visits what changed instead of everything it mirrors.
// A transform may have several watches (a body and a collider on one object). A transform
// destroyed while logged takes itself out; the log's destructor lets go of what it holds.
#include <cstdint>
#include <vector>

#include "engine/transform.h"

namespace engine {

class TransformChangeLog {
 public:
  TransformChangeLog() = default;
  ~TransformChangeLog();
  TransformChangeLog(const TransformChangeLog&) = delete;
  TransformChangeLog& operator=(const TransformChangeLog&) = delete;

  // `w` (owned by the watching component, alive until unwatched) starts watching `t`; a
  // transform already flagged changed is logged at once. A transform has one log at most:
  // its components live in one context, mirrored by one physics world.
  void Watch(Transform& t, TransformWatch& w);
  void Unwatch(Transform& t, TransformWatch& w);
  bool Watches(const Transform& t) const { return t.log_ == this && t.watches_; }
  static const TransformWatch* WatchesOf(const Transform& t) { return t.watches_; }

  bool empty() const { return entries_.empty(); }
  // The transforms logged since the last drain, in the order they were logged. Entries may
  // have been cleared or unwatched since; `Clear` forgets them all.
  const std::vector<Transform*>& entries() const { return entries_; }
  void Clear();

  // Sets a watched transform's local pose without logging the transform itself (its subtree
  // is logged as usual). For the mirror's own write-back, which clears the flag right after.
  static void WriteUnlogged(Transform& t, Vec3 localPosition, float localDegrees) {
    t.SetLocalPose(localPosition, localDegrees, false);
  }

 private:
  friend class Transform;
  void Add(Transform& t);
  void Remove(Transform& t);  // a logged transform going away

  std::vector<Transform*> entries_;
};

}  // namespace engine
