// Joints in the world: made when both bodies exist, remade when a setting changes, gone with
// either body.
#include <algorithm>

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/physics/joint2d.h"
#include "engine/physics/rigidbody2d.h"
#include "physics_world.h"

namespace engine::detail {

void PhysicsWorld::Unpend(Joint2D& j) {
  if (!j.pending_) return;
  j.pending_ = false;
  pendingJoints_.erase(std::remove(pendingJoints_.begin(), pendingJoints_.end(), &j), pendingJoints_.end());
}

void PhysicsWorld::DestroyJoint(Joint2D& j) {
  Unpend(j);
  if (j.joint_) {
    world_.DestroyJoint(j.joint_);
    j.joint_ = nullptr;
  }
}

void PhysicsWorld::BuildJoint(Joint2D& j) {
  DestroyJoint(j);
  if (!j.live_) return;
  Rigidbody2D* own = j.gameObject().GetComponent<Rigidbody2D>();
  if (!own || own->dying_) {
    if (!j.warnedNoBody_) {
      j.warnedNoBody_ = true;
      Log::Warning(std::string(j.TypeName()) + " on '" + j.gameObject().name() +
                   "' needs a Rigidbody2D on its object; it holds nothing");
    }
    return;
  }
  Rigidbody2D* connected = j.connectedBody_.Get();
  if (!connected && j.connectedSet_) return;  // its body was destroyed: the joint went with it
  if (connected == own) {
    if (!j.warnedNoBody_) {
      j.warnedNoBody_ = true;
      Log::Warning(std::string(j.TypeName()) + " on '" + j.gameObject().name() +
                   "' is connected to its own body; it holds nothing");
    }
    return;
  }
  if (!own->body_ || (connected && (!connected->body_ || connected->dying_))) {
    // A body that has not woken yet (an object later in the tree, or inactive).
    if (!connected || !connected->dying_) {
      j.pending_ = true;
      pendingJoints_.push_back(&j);
    }
    return;
  }
  SyncBody(*own);
  if (connected) SyncBody(*connected);
  JointFrame f;
  f.world = &world_;
  f.own = own->body_;
  f.connected = connected ? connected->body_.get() : ground_;
  f.collideConnected = j.enableCollision_;
  Vec3 wa = j.transform().TransformPoint(Vec3(j.anchor_.x, j.anchor_.y, 0));
  f.worldAnchor = Vec2(wa.x, wa.y);
  if (j.autoConfigureConnectedAnchor_) {
    Vec3 ca = connected ? connected->transform().InverseTransformPoint(wa) : wa;
    j.connectedAnchor_ = Vec2(ca.x, ca.y);
  }
  if (connected) {
    Vec3 wc = connected->transform().TransformPoint(Vec3(j.connectedAnchor_.x, j.connectedAnchor_.y, 0));
    f.worldConnectedAnchor = Vec2(wc.x, wc.y);
  } else {
    f.worldConnectedAnchor = j.connectedAnchor_;
  }
  j.Configure(f);
  j.joint_ = j.Create(f);
  if (j.joint_) j.joint_->GetUserData().pointer = reinterpret_cast<std::uintptr_t>(&j);
}

void PhysicsWorld::RetryPendingJoints() {
  if (pendingJoints_.empty()) return;
  retryScratch_.swap(pendingJoints_);
  pendingJoints_.clear();
  for (Joint2D* j : retryScratch_) j->pending_ = false;
  for (Joint2D* j : retryScratch_) BuildJoint(*j);
  retryScratch_.clear();
}

void PhysicsWorld::SayGoodbye(b2Joint* joint) {
  // A body went and took the joint with it; the component stays, detached.
  auto* j = reinterpret_cast<Joint2D*>(joint->GetUserData().pointer);  // NOLINT(performance-no-int-to-ptr)
  if (j) j->joint_ = nullptr;
}

}  // namespace engine::detail
