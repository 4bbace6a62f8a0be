#pragma once
// The physics library's side of the components' opaque handles: what each stands for in
// Box2D, and what a joint type is given to make its Box2D joint. Only the physics library sees
// this header.
#include <box2d/box2d.h>

#include "engine/math.h"
#include "engine/physics/native_handle.h"

namespace engine::detail {

struct PhysicsBodyTag {
  using Type = b2Body;
};
struct PhysicsFixtureTag {
  using Type = b2Fixture;
};
struct PhysicsJointTag {
  using Type = b2Joint;
};

struct JointFrame {
  b2World* world = nullptr;
  b2Body* own = nullptr;        // the body of the joint's object
  b2Body* connected = nullptr;  // the connected body, or the world's anchor body
  Vec2 worldAnchor;             // the own anchor, in the world
  Vec2 worldConnectedAnchor;    // the connected anchor, in the world
  bool collideConnected = false;
};

// For the joints that hold their anchors a length apart (distance, spring): a Box2D distance
// joint between the frame's anchors, `length` long (no shorter than Box2D's slop); the caller
// says how it gives around that length.
void InitDistanceDef(b2DistanceJointDef& def, const JointFrame& frame, float length);

}  // namespace engine::detail
