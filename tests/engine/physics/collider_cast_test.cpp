// Casting a collider's own shape along a move: the first thing it would touch, thin or
// grazed, with the filters a contact would apply.
#include <functional>

#include "engine/physics/hinge_joint2d.h"
#include "physics_fixture.h"

namespace physics_test {
namespace {

class ColliderCastTest : public PhysicsTest {
 protected:
  // A slug of 0.2 x 0.05, like a bullet, moved by its transform.
  GameObject* Slug(Vec2 at) { return Box("Slug", at, {0.2f, 0.05f}, RigidbodyType2D::Kinematic); }
  GameObject* Wall(const std::string& name, Vec2 center, Vec2 size = {0.2f, 1}) {
    GameObject* w = Ground(center, size, name);
    return w;
  }
  static std::string Name(const RaycastHit2D& h) { return h ? h.collider->gameObject().name() : "-"; }
};

TEST_F(ColliderCastTest, AFastMoveStopsAtTheFirstThinThingOnItsWayEvenWhenOnlyTheEdgeGrazesIt) {
  Wall("Thin", {5, 0});
  Wall("Behind", {7, 0});
  Wall("Above", {3, 0.5f + 0.04f});    // its bottom edge at y 0.04: the slug's top edge (0.025) misses it
  Wall("Grazed", {4, -0.5f - 0.01f});  // its top edge at y -0.01: the slug's bottom edge (-0.025) reaches it
  GameObject* slug = Slug({0, 0});

  struct Case {
    Vec2 move;
    std::string hit;
    float fraction;
  };
  const Case cases[] = {
      {{10, 0}, "Grazed", 3.8f / 10},  // the centre line passes below it; the shape does not
      {{3.85f, 0}, "Grazed", 3.8f / 3.85f},
      {{3.7f, 0}, "-", 0},  // ends short of it
      {{-3, 0}, "-", 0},
      {{0, 0}, "-", 0},
  };
  for (const Case& c : cases) {
    RaycastHit2D h = Physics2D::ColliderCast(*Col(slug), c.move);
    EXPECT_EQ(Name(h), c.hit) << c.move.x;
    if (h) {
      EXPECT_NEAR(h.fraction, c.fraction, 0.01f) << c.move.x;
    }
  }

  // Away from the grazed wall, the thin one: hit on its face, the normal facing the slug.
  slug->transform().SetPosition(Vec3(4.5f, 0.2f, 0));
  RaycastHit2D h = Physics2D::ColliderCast(*Col(slug), {10, 0});
  ASSERT_EQ(Name(h), "Thin");
  EXPECT_NEAR(h.point.x, 4.9f, 0.02f);
  EXPECT_NEAR(h.normal.x, -1, 1e-3f);
  EXPECT_NEAR(h.distance, 4.9f - 0.1f - 4.5f, 0.02f);
  EXPECT_EQ(h.rigidbody, nullptr);
  // A move that ends short of it finds nothing; one that starts inside it hits at once.
  EXPECT_FALSE(Physics2D::ColliderCast(*Col(slug), {0.25f, 0}));
  slug->transform().SetPosition(Vec3(5, 0.2f, 0));
  h = Physics2D::ColliderCast(*Col(slug), {10, 0});
  EXPECT_EQ(Name(h), "Thin");
  EXPECT_EQ(h.fraction, 0);
}

TEST_F(ColliderCastTest, ItPassesWhatAContactWouldPass) {
  GameObject* slug = Slug({0, 0});
  GameObject* trigger = Wall("Trigger", {1, 0});
  Col(trigger)->SetTrigger(true);
  GameObject* ghost = Wall("Ghost", {2, 0});
  ghost->SetLayer(9);
  Physics2D::IgnoreLayerCollision(0, 9);
  GameObject* paired = Wall("Paired", {3, 0});
  Physics2D::IgnoreCollision(Col(slug), Col(paired));
  // A second collider of the slug's own body, ahead of it.
  GameObject* nose = GameObject::Create("Nose", &slug->transform());
  nose->transform().SetLocalPosition(Vec3(4, 0, 0));
  nose->AddComponent<BoxCollider2D>()->SetSize({0.2f, 0.2f});
  // A body hinged to the slug without collision, and then a plain one.
  GameObject* hinged = Box("Hinged", {5, 0}, {0.2f, 1}, RigidbodyType2D::Kinematic);
  auto* hinge = hinged->AddComponent<HingeJoint2D>();
  hinge->SetConnectedBody(Rb(slug));
  GameObject* body = Box("Body", {6, 0}, {0.2f, 1}, RigidbodyType2D::Dynamic);
  Rb(body)->SetGravityScale(0);

  RaycastHit2D h = Physics2D::ColliderCast(*Col(slug), {10, 0});
  ASSERT_EQ(Name(h), "Body");
  EXPECT_EQ(h.rigidbody, Rb(body));
  EXPECT_EQ(h.transform, &body->transform());
  // Each filter lifted lets its collider be hit.
  Physics2D::IgnoreCollision(Col(slug), Col(paired), false);
  EXPECT_EQ(Name(Physics2D::ColliderCast(*Col(slug), {10, 0})), "Paired");
  Physics2D::IgnoreLayerCollision(0, 9, false);
  EXPECT_EQ(Name(Physics2D::ColliderCast(*Col(slug), {10, 0})), "Ghost");
  // The world is brought up to date first: a wall the game just moved in the way is seen.
  GameObject* late = Wall("Late", {50, 50});
  late->transform().SetPosition(Vec3(0.5f, 0, 0));
  EXPECT_EQ(Name(Physics2D::ColliderCast(*Col(slug), {10, 0})), "Late");
  // A trigger or a collider out of the world casts nothing; a bad move neither.
  EXPECT_FALSE(Physics2D::ColliderCast(*Col(trigger), {-10, 0}));
  slug->SetActive(false);
  EXPECT_FALSE(Physics2D::ColliderCast(*Col(slug), {10, 0}));
  slug->SetActive(true);
  EXPECT_FALSE(Physics2D::ColliderCast(*Col(slug), {std::nanf(""), 0}));
}

// Casts bring the world up to date with only the transforms that changed since the last one:
// each edit between two casts is seen, and a cast after no edit finds what the last one did.
TEST_F(ColliderCastTest, ACastSeesEveryEditMadeSinceTheLastCast) {
  GameObject* slug = Slug({0, 0});
  Wall("Far", {9, 0});
  GameObject* a = Wall("A", {50, 50});
  GameObject* parent = GameObject::Create("Parent");
  parent->transform().SetPosition(Vec3(50, 50, 0));
  GameObject* b = Wall("B", {50, 50});
  b->transform().SetParent(&parent->transform());
  GameObject* dock = GameObject::Create("Dock");
  dock->transform().SetPosition(Vec3(5, -50, 0));
  GameObject* c = Wall("C", {0, 50});  // at (5, 0) when its pose is taken under the dock
  GameObject* d = Wall("D", {4, 0});
  d->SetActive(false);
  GameObject* e = GameObject::Create("E");
  e->transform().SetPosition(Vec3(3, 0, 0));
  GameObject* f = Wall("F", {2, 0.8f});  // spans y 0.3 to 1.3: above the slug until stretched
  GameObject* g = Box("G", {4.5f, 3}, {0.2f, 1}, RigidbodyType2D::Kinematic);
  GameObject* part = GameObject::Create("Part", &g->transform());
  part->transform().SetLocalPosition(Vec3(0, 3, 0));
  part->AddComponent<BoxCollider2D>()->SetSize({0.2f, 1});

  struct Case {
    const char* edit;
    std::function<void()> apply;
    std::string hit;
  };
  const Case cases[] = {
      {"nothing", [] {}, "Far"},
      {"a wall moved into the way", [&] { a->transform().SetPosition(Vec3(7, 0, 0)); }, "A"},
      {"its parent moved", [&] { parent->transform().SetPosition(Vec3(6, 0, 0)); }, "B"},
      {"re-parented onto a dock", [&] { c->transform().SetParent(&dock->transform(), false); }, "C"},
      {"moved while off, then on",
       [&] {
         d->transform().SetPosition(Vec3(4, 0, 0));
         d->SetActive(true);
       },
       "D"},
      {"a collider added",
       [&] {
         e->AddComponent<BoxCollider2D>()->SetSize({0.2f, 1});
       },
       "E"},
      {"stretched", [&] { f->transform().SetLocalScale(Vec3(1, 3, 1)); }, "F"},
      {"the caster moved", [&] { slug->transform().SetPosition(Vec3(2.5f, 0, 0)); }, "E"},
      {"a wall moved away", [&] { e->transform().SetPosition(Vec3(50, -50, 0)); }, "D"},
      {"switched off", [&] { d->SetActive(false); }, "C"},
      {"a body's child collider moved", [&] { part->transform().SetLocalPosition(Vec3(0, -3, 0)); }, "Part"},
  };
  for (const Case& k : cases) {
    k.apply();
    EXPECT_EQ(Name(Physics2D::ColliderCast(*Col(slug), {10, 0})), k.hit) << k.edit;
    EXPECT_EQ(Name(Physics2D::ColliderCast(*Col(slug), {10, 0})), k.hit) << k.edit << ", cast again";
  }
}

}  // namespace
}  // namespace physics_test
