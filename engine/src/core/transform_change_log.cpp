#include "engine/internal/transform_change_log.h"

#include <algorithm>
#include <cassert>

namespace engine {

TransformChangeLog::~TransformChangeLog() {
  for (Transform* t : entries_) {
    t->logged_ = false;
    t->log_ = nullptr;
    t->watches_ = nullptr;
  }
}

void TransformChangeLog::Watch(Transform& t, TransformWatch& w) {
  assert((!t.log_ || t.log_ == this) && "a transform is mirrored by one system");
  t.log_ = this;
  w.next = t.watches_;
  t.watches_ = &w;
  if (t.hasChanged() && !t.logged_) Add(t);
}

void TransformChangeLog::Unwatch(Transform& t, TransformWatch& w) {
  if (t.log_ != this) return;
  for (TransformWatch** p = &t.watches_; *p; p = &(*p)->next)
    if (*p == &w) {
      *p = w.next;
      w.next = nullptr;
      break;
    }
  // A logged transform keeps its link until the log is drained: it must be able to take
  // itself out if it is destroyed first.
  if (!t.watches_ && !t.logged_) t.log_ = nullptr;
}

void TransformChangeLog::Clear() {
  for (Transform* t : entries_) {
    t->logged_ = false;
    if (!t->watches_) t->log_ = nullptr;
  }
  entries_.clear();
}

void TransformChangeLog::Add(Transform& t) {
  t.logged_ = true;
  entries_.push_back(&t);
}

void TransformChangeLog::Remove(Transform& t) {
  entries_.erase(std::remove(entries_.begin(), entries_.end(), &t), entries_.end());
  t.logged_ = false;
  t.log_ = nullptr;
  t.watches_ = nullptr;
}

}  // namespace engine
