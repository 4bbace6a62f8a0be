// Physics components from data: fields, references between the parts of a template, copies,
// and a scene that replays the same way every time.
#include <cmath>
#include <cstring>

#include "engine/json.h"
#include "engine/loader.h"
#include "engine/physics/hinge_joint2d.h"
#include "engine/templates.h"
#include "physics_fixture.h"

namespace physics_test {
namespace {

using Data = PhysicsTest;

// The arm comes before the body it hangs on, as parts of a figure may.
const char* kFigure = R"({
  "name": "Figure",
  "children": [
    {"name": "Arm", "position": [1, 0], "layer": 8, "components": [
      {"type": "BoxCollider2D", "size": [1, 0.25], "density": 2},
      {"type": "Rigidbody2D", "useAutoMass": true, "angularDrag": 0.5},
      {"type": "HingeJoint2D", "connectedBody": "Body", "anchor": [-0.5, 0],
       "useLimits": true, "limits": {"min": -45, "max": 45}}]},
    {"name": "Body", "components": [
      {"type": "Rigidbody2D", "bodyType": "Static", "mass": 2, "constraints": "FreezeRotation",
       "collisionDetection": "Continuous"},
      {"type": "BoxCollider2D", "size": [0.5, 2], "isTrigger": false, "friction": 0.9}]}
  ]})";

TEST_F(Data, ATemplateOfJointedPartsCopiesIntoWorkingFigures) {
  LoadResult r = Loader::LoadTemplate(ctx, Json::parse(kFigure), "figure.json");
  ASSERT_TRUE(r.ok()) << r.error;
  EXPECT_EQ(physics.bodyCount(), 0);  // templates never have bodies
  GameObject* tpl = r.roots.front();

  std::vector<GameObject*> copies{Instantiate(tpl, Vec3(0, 0, 0), 0), Instantiate(tpl, Vec3(10, 0, 0), 0)};
  for (GameObject* copy : copies) {
    GameObject* arm = &copy->transform().Find("Arm")->gameObject();
    GameObject* body = &copy->transform().Find("Body")->gameObject();
    auto* hinge = arm->GetComponent<HingeJoint2D>();
    ASSERT_TRUE(hinge->isAttached());
    EXPECT_EQ(hinge->connectedBody(), Rb(body));  // its own copy's body, not the template's
    EXPECT_EQ(Rb(body)->bodyType(), RigidbodyType2D::Static);
    EXPECT_EQ(Rb(body)->constraints(), RigidbodyConstraints2D::FreezeRotation);
    EXPECT_EQ(Rb(body)->collisionDetectionMode(), CollisionDetectionMode2D::Continuous);
    EXPECT_NEAR(Rb(arm)->mass(), 0.5f, 1e-5f);  // 1 x 0.25 x 2
    EXPECT_EQ(Col(arm)->size(), Vec2(1, 0.25f));
    EXPECT_FLOAT_EQ(Col(body)->friction(), 0.9f);
    EXPECT_EQ(hinge->limits().min, -45);
  }
  Run(100);
  for (GameObject* copy : copies) {
    auto* hinge = copy->transform().Find("Arm")->gameObject().GetComponent<HingeJoint2D>();
    EXPECT_NEAR(hinge->jointAngle(), -45, 2);  // hangs on its limit
  }
  // The layer came from data too.
  GameObject* arm = &copies[1]->transform().Find("Arm")->gameObject();
  Vec2 at(arm->transform().position());
  EXPECT_EQ(Physics2D::OverlapPoint(at, 1 << 8), Col(arm));
  EXPECT_EQ(Physics2D::OverlapPoint(at, ~(1 << 8)), nullptr);
}

TEST_F(Data, BadFieldValuesNameTheField) {
  const char* text = R"({"name": "Crate", "components": [{"type": "Rigidbody2D", "bodyType": "Floating"}]})";
  LoadResult r = Loader::LoadTemplate(ctx, Json::parse(text), "crate.json");
  ASSERT_FALSE(r.ok());
  EXPECT_NE(r.error.find("bodyType"), std::string::npos) << r.error;
  EXPECT_NE(r.error.find("Floating"), std::string::npos) << r.error;
}

// Sizes that would overflow a body's mass or inertia, or give a shape no area, are refused with
// the file, the object and the field named; the limits themselves load.
TEST_F(Data, BoxSizesOutsideTheWorldOrTooThinAreRefused) {
  const struct {
    const char* size;
    bool loads;
  } cases[] = {{"[1, 1e30]", false}, {"[1e19, 1e19]", false},  {"[0, 1]", false}, {"[1, 0.00001]", false},
               {"[-1, 1]", false},   {"[0.001, 10000]", true}, {"[40, 4]", true}};
  for (const auto& c : cases) {
    std::string text = std::string(R"({"name": "Crate", "children": [{"name": "Lid", "components": [)") +
                       R"({"type": "Rigidbody2D"}, {"type": "BoxCollider2D", "size": )" + c.size + "}]}]}";
    LoadResult r = Loader::LoadTemplate(ctx, Json::parse(text), "crate.json");
    EXPECT_EQ(r.ok(), c.loads) << c.size << ": " << r.error;
    if (c.loads) {
      GameObject* copy = Instantiate(r.roots.front(), Vec3(0, 0, 0), 0);
      Run(5);  // steps without an assertion in the physics library
      EXPECT_TRUE(std::isfinite(copy->transform().Find("Lid")->position().y)) << c.size;
      continue;
    }
    for (const char* part : {"crate.json", "Lid", "size"})
      EXPECT_NE(r.error.find(part), std::string::npos) << c.size << ": " << r.error;
  }
}

// A small pile of hinged chains and boxes, stepped and hashed.
std::uint64_t RunPile() {
  Context ctx;
  InstallPhysics(ctx);
  GameObject* g = GameObject::Create("Ground");
  g->transform().SetPosition(Vec3(0, -0.5f, 0));
  g->AddComponent<BoxCollider2D>()->SetSize({30, 1});
  std::vector<Rigidbody2D*> bodies;
  for (int c = 0; c < 3; ++c) {
    GameObject* root = GameObject::Create("Chain");
    Rigidbody2D* prev = nullptr;
    for (int i = 0; i < 6; ++i) {
      GameObject* o = GameObject::Create("Link", &root->transform());
      o->transform().SetPosition(
          Vec3(static_cast<float>(c) * 3.0f + static_cast<float>(i) * 0.5f, static_cast<float>(5 + c), 0));
      o->AddComponent<BoxCollider2D>()->SetSize({0.5f, 0.2f});
      auto* rb = o->AddComponent<Rigidbody2D>();
      if (prev) {
        auto* h = o->AddComponent<HingeJoint2D>();
        h->SetAnchor({-0.25f, 0});
        h->SetConnectedBody(prev);
      }
      prev = rb;
      bodies.push_back(rb);
    }
  }
  ctx.RunFrames(300, 0.02f);
  std::uint64_t hash = 1469598103934665603ull;
  for (Rigidbody2D* rb : bodies) {
    float v[3] = {rb->position().x, rb->position().y, rb->rotation()};
    std::uint32_t bits[3];
    std::memcpy(bits, v, sizeof v);
    for (std::uint32_t b : bits) hash = (hash ^ b) * 1099511628211ull;
  }
  return hash;
}

TEST(PhysicsDeterminism, TheSameSceneStepsTheSameWayEveryTime) { EXPECT_EQ(RunPile(), RunPile()); }

}  // namespace
}  // namespace physics_test
