// Ray casts and point tests: what they hit, in which order, and what they skip.
#include <map>

#include "engine/time.h"
#include "physics_fixture.h"

namespace physics_test {
namespace {

class Queries : public PhysicsTest {
 protected:
  // Takes a Vec3, unlike Ground, because the order of hits at a point also depends on z.
  GameObject* Static(const std::string& name, Vec3 pos, Vec2 size = {1, 1}) {
    GameObject* o = GameObject::Create(name);
    o->transform().SetPosition(pos);
    o->AddComponent<BoxCollider2D>()->SetSize(size);
    return o;
  }
  // Keeps the order of the hits, so one comparison checks both what was hit and in which sequence.
  static std::vector<std::string> HitNames(const std::vector<RaycastHit2D>& hits) {
    std::vector<std::string> out;
    out.reserve(hits.size());
    for (auto& h : hits) out.push_back(h.collider->gameObject().name());
    return out;
  }
};

using Names = std::vector<std::string>;

TEST_F(Queries, UnderAFingerTheTopmostColliderComesFirst) {
  std::map<std::string, int> order;
  // The provider holds order by reference, so an entry changed later counts in the next query. A
  // name without an entry gets 0 from the map's operator[].
  Physics2D::SetSortingOrderProvider([&](const GameObject& o) { return order[o.name()]; });
  GameObject* old = Static("Old", {0, 0, 0});
  Static("Back", {0, 0, 2});
  Static("Front", {0, 0, -1});
  Static("New", {0, 0, 0});
  // Spans x from -0.1 to 0.9, so it still covers the test point at 0.1. At z = 5 it is the
  // farthest back, and only its sorting order can put it first.
  Static("Raised", {0.4f, 0, 5});
  order["Raised"] = 3;
  // Highest sorting order, then nearest the viewer (lowest z), then the newest.
  Names expected{"Raised", "Front", "New", "Old", "Back"};
  // A zero direction turns the cast into a point test. Raised leads with order 3; the rest tie at
  // 0 and go by z: Front at -1, New and Old at 0 with the newer first, Back at 2.
  EXPECT_EQ(HitNames(Physics2D::RaycastAll({0.1f, 0.1f}, {0, 0})), expected);
  EXPECT_EQ(Physics2D::Raycast({0.1f, 0.1f}, {0, 0}).collider->gameObject().name(), "Raised");
  EXPECT_EQ(Physics2D::OverlapPoint({0.1f, 0.1f})->gameObject().name(), "Raised");
  ASSERT_EQ(Physics2D::OverlapPointAll({0.1f, 0.1f}).size(), 5u);
  // A zero distance tests the point too; a point off every box finds nothing.
  EXPECT_EQ(Physics2D::Raycast({0.1f, 0.1f}, {1, 0}, 0).collider->gameObject().name(), "Raised");
  EXPECT_FALSE(Physics2D::Raycast({5, 5}, {0, 0}));
  // Re-enabled, an old collider counts as the newest.
  old->SetActive(false);
  old->SetActive(true);
  // Only Old and New change places, since they alone tie on both sorting order and z.
  EXPECT_EQ(HitNames(Physics2D::RaycastAll({0.1f, 0.1f}, {0, 0})), (Names{"Raised", "Front", "Old", "New", "Back"}));
}

TEST_F(Queries, ARayHitsTheNearestAndCastAllListsThemInOrder) {
  // Created farthest first, so a result in creation order would not pass for one in order of
  // distance.
  Static("Far", {9, 0});
  Static("Near", {3, 0});
  Static("Mid", {6, 0});
  GameObject* body = Box("Body", {0, 3}, {1, 1}, RigidbodyType2D::Kinematic);
  GameObject* child = GameObject::Create("Child", &body->transform());
  // Puts the child at (2, 3) in the world, beside its parent and off the ray along y = 0.
  child->transform().SetLocalPosition(Vec3(2, 0, 0));
  child->AddComponent<BoxCollider2D>();

  // The direction has length 2, yet the distance below is 2.5 world units, from the origin to
  // Near's left face at 3 - 0.5: only its heading counts.
  RaycastHit2D h = Physics2D::Raycast({0, 0}, {2, 0});
  ASSERT_TRUE(h);
  EXPECT_EQ(h.collider->gameObject().name(), "Near");
  EXPECT_NEAR(h.point.x, 2.5f, 1e-4f);
  EXPECT_NEAR(h.distance, 2.5f, 1e-4f);
  EXPECT_NEAR(h.normal.x, -1, 1e-4f);
  // A collider without a Rigidbody2D reports no body, and the hit's transform is then the
  // collider's own.
  EXPECT_EQ(h.rigidbody, nullptr);
  EXPECT_EQ(h.transform, &h.collider->transform());
  EXPECT_EQ(HitNames(Physics2D::RaycastAll({0, 0}, {1, 0})), (Names{"Near", "Mid", "Far"}));
  // The length is measured to the faces: Mid begins at 5.5, within 6, and Far at 8.5, beyond it.
  EXPECT_EQ(HitNames(Physics2D::RaycastAll({0, 0}, {1, 0}, 6)), (Names{"Near", "Mid"}));
  EXPECT_FALSE(Physics2D::Raycast({0, 0}, {-1, 0}));
  // A collider on a child of a body reports the body and its transform.
  RaycastHit2D hb = Physics2D::Raycast({10, 3}, {-1, 0});
  EXPECT_EQ(hb.collider->gameObject().name(), "Child");
  EXPECT_EQ(hb.rigidbody, Rb(body));
  EXPECT_EQ(hb.transform, &body->transform());
  // A ray that starts inside a collider hits it at once.
  RaycastHit2D in = Physics2D::Raycast({6.2f, 0.1f}, {1, 0});
  EXPECT_EQ(in.collider->gameObject().name(), "Mid");
  EXPECT_EQ(in.distance, 0);
  EXPECT_EQ(in.point, Vec2(6.2f, 0.1f));
  EXPECT_EQ(HitNames(Physics2D::RaycastAll({6.2f, 0.1f}, {1, 0})), (Names{"Mid", "Far"}));
}

TEST_F(Queries, LayerMasksAndTriggersFilterHits) {
  GameObject* near = Static("Near", {3, 0});
  near->SetLayer(8);
  GameObject* trig = Static("Trigger", {5, 0});
  trig->GetComponent<BoxCollider2D>()->SetTrigger(true);
  Static("Far", {9, 0});
  // The mask drops layer 8, so Near is skipped. The trigger behind it is hit, as triggers count
  // until the switch below is turned off.
  EXPECT_EQ(Physics2D::Raycast({0, 0}, {1, 0}, Physics2D::kInfinity, ~(1 << 8)).collider->gameObject().name(),
            "Trigger");
  EXPECT_EQ(Physics2D::Raycast({0, 0}, {1, 0}, Physics2D::kInfinity, 1 << 8).collider->gameObject().name(), "Near");
  EXPECT_EQ(HitNames(Physics2D::RaycastAll({0, 0}, {1, 0}, Physics2D::kInfinity, ~(1 << 29))),
            (Names{"Near", "Trigger", "Far"}));
  Physics2D::SetQueriesHitTriggers(false);
  EXPECT_EQ(HitNames(Physics2D::RaycastAll({0, 0}, {1, 0}, Physics2D::kInfinity, ~(1 << 8))), (Names{"Far"}));
  EXPECT_EQ(Physics2D::OverlapPoint({5, 0}), nullptr);
  // Switched back on so that the remaining checks run under the default again.
  Physics2D::SetQueriesHitTriggers(true);
  // Layer 29 alone, as the game tests the spots where nothing may be placed.
  EXPECT_FALSE(Physics2D::Raycast({9, 0}, {0, 0}, Physics2D::kInfinity, ~(~(1 << 29))));
  // Far covered the point all along; moving it to layer 29 is what makes the same query succeed.
  GameObject::Find("Far")->SetLayer(29);
  EXPECT_TRUE(Physics2D::Raycast({9, 0}, {0, 0}, Physics2D::kInfinity, ~(~(1 << 29))));
}

TEST_F(Queries, QueriesSeeObjectsWhereTheGameMovedThemEvenWhilePaused) {
  GameObject* box = Box("Box", {0, 0});
  // With time stopped, the new position and scale must reach the queries without the simulation
  // advancing.
  Time::SetTimeScale(0);
  box->transform().SetPosition(Vec3(7, 7, 0));
  box->transform().SetLocalScale(Vec3(3, 3, 1));
  ctx.Step(0.02f);
  EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
  // Scaled by 3, the unit box reaches 1.5 from its centre at 7, up to 8.5, so this point is inside
  // only if both the move and the scale were taken over.
  EXPECT_EQ(Physics2D::OverlapPoint({8.4f, 8.4f}), Col(box));
  Time::SetTimeScale(1);
}

TEST_F(Queries, BadQueriesFindNothing) {
  // A box at the origin lies in the path of the rays from (-5, 0), so their misses come from the
  // bad direction or distance and not from an empty scene.
  Static("Box", {0, 0});
  const float nan = std::nanf("");
  EXPECT_FALSE(Physics2D::Raycast({nan, 0}, {1, 0}));
  EXPECT_FALSE(Physics2D::Raycast({-5, 0}, {INFINITY, 0}));
  EXPECT_FALSE(Physics2D::Raycast({-5, 0}, {1, 0}, nan));
  EXPECT_TRUE(Physics2D::RaycastAll({nan, nan}, {0, 0}).empty());
  EXPECT_EQ(Physics2D::OverlapPoint({nan, 0}), nullptr);
  EXPECT_FALSE(Physics2D::Raycast({-1e30f, 0}, {1, 0}));  // too far: the ray is cut
}

}  // namespace
}  // namespace physics_test
