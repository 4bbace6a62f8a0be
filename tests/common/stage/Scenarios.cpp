/*
 * Builds a physics scene whose layout follows from a PileShape alone, without randomness, and
 * reduces body states to one number for comparing runs. BuildPile returns the bodies of links and
 * boxes in creation order, and HashBodies depends on that order; the ground has no body and is not
 * in the list.
 */
#include "Scenarios.h"

#include <cstring>

#include "engine/context.h"
#include "engine/game_object.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/hinge_joint2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/transform.h"

namespace scenarios {

// Links sit half a width apart, so neighbours overlap. With the default width of 0.4, link 2 of
// chain 1 lies at x = -12 + 2.4 + 0.4 = -9.2 and y = 2 + 1.2 + 0.1 = 3.3.
engine::Vec2 PileLinkPosition(const PileShape& s, int c, int i) {
  return {-12.0f + static_cast<float>(c) * 2.4f + static_cast<float>(i) * s.linkWidth * 0.5f,
          2.0f + static_cast<float>(c) * 1.2f + static_cast<float>(i) * 0.05f};
}

engine::Vec2 PileLoosePosition(const PileShape&, int k) {
  // Ten boxes to a row: box 23 is column 3 of row 2, at x = -3.7 and y = 18.2.
  const int column = k % 10, row = k / 10;
  return {-10.0f + static_cast<float>(column) * 2.1f, 16.0f + static_cast<float>(row) * 1.1f};
}

// Objects are filled in while inactive and then activated, as the loader and Instantiate do,
// so every body and fixture is made once with its final settings.
std::vector<engine::Rigidbody2D*> BuildPile(engine::Context& ctx, const PileShape& s,
                                            const std::function<void(engine::GameObject&)>& eachPart) {
  std::vector<engine::Rigidbody2D*> bodies;
  engine::GameObject* ground = ctx.CreateObject("Ground");
  ground->SetActive(false);
  ground->transform().SetPosition({0, -0.5f, 0});
  ground->AddComponent<engine::BoxCollider2D>()->SetSize({s.groundWidth, 1});
  ground->SetActive(true);
  for (int c = 0; c < s.chains; ++c) {
    engine::GameObject* chain = ctx.CreateObject("Chain");
    chain->SetActive(false);
    engine::Rigidbody2D* prev = nullptr;
    for (int i = 0; i < s.links; ++i) {
      engine::GameObject* part = ctx.CreateObject("Link", &chain->transform());
      const engine::Vec2 p = PileLinkPosition(s, c, i);
      part->transform().SetPosition({p.x, p.y, 0});
      auto* rb = part->AddComponent<engine::Rigidbody2D>();
      bodies.push_back(rb);
      part->AddComponent<engine::BoxCollider2D>()->SetSize({s.linkWidth, s.linkHeight});
      // Runs while the chain is still inactive and before this link gets its hinge.
      if (eachPart) eachPart(*part);
      // The first link has no predecessor, so a chain of 12 links gets 11 hinges.
      if (prev) {
        auto* hinge = part->AddComponent<engine::HingeJoint2D>();
        // A quarter width left of this link's centre, which is horizontally midway between the two
        // centres.
        hinge->SetAnchor({-s.linkWidth * 0.25f, 0});
        hinge->SetLimits({-s.hingeLimit, s.hingeLimit});
        hinge->SetUseLimits(true);
        hinge->SetConnectedBody(prev);
      }
      prev = rb;
    }
    chain->SetActive(true);
  }
  for (int k = 0; k < s.loose; ++k) {
    engine::GameObject* box = ctx.CreateObject("Box");
    box->SetActive(false);
    const engine::Vec2 p = PileLoosePosition(s, k);
    box->transform().SetPosition({p.x, p.y, 0});
    bodies.push_back(box->AddComponent<engine::Rigidbody2D>());
    box->AddComponent<engine::BoxCollider2D>()->SetSize({s.looseSize, s.looseSize});
    box->SetActive(true);
  }
  return bodies;
}

std::uint64_t HashBodies(const std::vector<engine::Rigidbody2D*>& bodies) {
  std::uint64_t hash = 1469598103934665603ull;
  for (const engine::Rigidbody2D* rb : bodies) {
    // Hashed as raw bytes, so even 0.0 against -0.0 gives another result.
    const float v[3] = {rb->position().x, rb->position().y, rb->rotation()};
    unsigned char bytes[sizeof v];
    std::memcpy(bytes, v, sizeof v);
    for (unsigned char b : bytes) hash = (hash ^ b) * 1099511628211ull;
  }
  return hash;
}

}  // namespace scenarios
