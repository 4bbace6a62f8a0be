// The layer collision matrix and its file, layer changes at run time, and pairs of colliders
// that never collide.
#include "common/temp_dir.h"
#include "engine/loader.h"
#include "engine/physics/layer_mask.h"
#include "engine/serialize.h"
#include "physics_fixture.h"

namespace physics_test {
namespace {

class Layers : public PhysicsTest {
 protected:
  // Each case writes its layer files here, so the loader under test reads real paths.
  testing_support::TempDir dir;
};

TEST_F(Layers, TheMatrixFromTheFileKeepsLayersApart) {
  // Pairs may use names or numbers; [9, 9] pairs a layer with itself, so two Ghosts ignore each
  // other too.
  std::string path = dir.Write("layers.json", R"({"layers": {"8": "Props", "9": "Ghosts"},
                                                  "ignore": [["Props", "Ghosts"], [9, 9]]})");
  ASSERT_TRUE(physics.LoadLayerSettings(path));
  EXPECT_EQ(physics.NameToLayer("Ghosts"), 9);
  EXPECT_EQ(LayerMask::NameToLayer("Props"), 8);
  EXPECT_EQ(LayerMask::GetMask({"Props", "Ghosts"}), (1 << 8) | (1 << 9));
  // Asked in the opposite order to the file's pair: the matrix is symmetric.
  EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(9, 8));
  EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(8, 8));

  GameObject* ground = Ground();
  ground->SetLayer(8);
  GameObject* ghost = Box("Ghost", {-2, 2});
  ghost->SetLayer(9);
  GameObject* ghost2 = Box("Ghost2", {-2, 4});
  ghost2->SetLayer(9);
  GameObject* solid = Box("Solid", {2, 2});
  auto* log = ghost->AddComponent<ContactLog>();
  Run(100);
  // A hundred frames are two seconds, a free fall of nearly 20 units, so -5 is far out of reach
  // for anything the ground had held.
  EXPECT_LT(ghost->transform().position().y, -5);  // through the ground and its twin
  EXPECT_LT(ghost2->transform().position().y, -5);
  // Solid stays on layer 0, which the file does not keep apart from Props, so it rests with its
  // centre half a unit above the ground's top at 0.
  EXPECT_NEAR(solid->transform().position().y, 0.5f, 0.05f);
  EXPECT_TRUE(log->entries.empty());
}

TEST_F(Layers, ChangingALayerAtRunTimeRefiltersContacts) {
  GameObject* ground = Ground();
  GameObject* box = Box("Box", {0, 0.5f});
  auto* log = box->AddComponent<ContactLog>();
  // Both objects are still on layer 0, so this rule changes nothing until the box moves to layer 7
  // below.
  Physics2D::IgnoreLayerCollision(0, 7);
  Run(10);
  ASSERT_EQ(log->Count("CollisionEnter"), 1);
  // The contact already exists here; the layer change has to end it, with an exit callback, and
  // let the box sink.
  box->SetLayer(7);
  Run(30);
  EXPECT_EQ(log->Count("CollisionExit"), 1);
  EXPECT_LT(box->transform().position().y, -0.5f);
  // Colliding again once the matrix allows it.
  ground->transform().SetPosition(Vec3(0, box->transform().position().y - 3, 0));
  // The ground's centre was put 3 below the box's, which leaves a gap of 2 between their faces, so
  // the second enter comes from a new landing and not from an overlap.
  Physics2D::IgnoreLayerCollision(0, 7, false);
  Run(120);
  EXPECT_EQ(log->Count("CollisionEnter"), 2);
}

TEST_F(Layers, AnIgnoredPairNeverTouchesUntilItIsAllowedAgain) {
  // The shelf's top is at 0.5, so a unit box resting on it has its centre at 1.
  GameObject* a = Ground({0, 0}, {4, 1}, "Shelf");
  GameObject* b = Box("Box", {0, 3});
  GameObject* c = Box("Other", {0, 6});
  auto* log = b->AddComponent<ContactLog>();
  Physics2D::IgnoreCollision(Col(a), Col(b));
  // The arguments are swapped on purpose: an ignored pair has no order.
  EXPECT_TRUE(Physics2D::GetIgnoreCollision(Col(b), Col(a)));
  Run(60);
  EXPECT_LT(b->transform().position().y, -0.5f);       // fell through the shelf
  EXPECT_NEAR(c->transform().position().y, 1, 0.05f);  // the other box lands on it
  EXPECT_EQ(log->Count("CollisionEnter"), 0);
  // Ignoring a touching pair ends its contact.
  auto* clog = c->AddComponent<ContactLog>();
  // The log was added after the box had landed, so the exit counted below can come only from
  // ignoring the pair while it touches.
  Physics2D::IgnoreCollision(Col(a), Col(c));
  Run(2);
  EXPECT_EQ(clog->Count("CollisionExit"), 1);
  Physics2D::IgnoreCollision(Col(a), Col(c), false);
  c->transform().SetPosition(Vec3(0, 3, 0));
  // The velocity is cleared as well, so the box falls from rest at its new place instead of
  // keeping its earlier motion.
  Rb(c)->SetVelocity({0, 0});
  Run(60);
  EXPECT_NEAR(c->transform().position().y, 1, 0.05f);
  // A destroyed collider leaves no pair behind.
  DestroyImmediate(b);
  // This pair was allowed again above, and destroying the third collider must not bring it back.
  EXPECT_FALSE(Physics2D::GetIgnoreCollision(Col(a), Col(c)));
  DestroyImmediate(a);
  Run(5);
  // A template's collider is not in the world: no pair with it is kept.
  GameObject* tpl = ctx.CreateObject("Template", nullptr, false);
  auto* tc = tpl->AddComponent<BoxCollider2D>();
  Log::Clear();
  Physics2D::IgnoreCollision(tc, Col(c));
  // The refused call warns once and stores nothing, as the next query confirms.
  EXPECT_EQ(Log::Count(LogLevel::Warning), 1u);
  EXPECT_FALSE(Physics2D::GetIgnoreCollision(tc, Col(c)));
  DestroyImmediate(tpl);
  DestroyImmediate(c);
}

// Each text breaks the file in a different way and is matched with a fragment of the message it
// must log. The last part mixes good and bad pairs to show where loading stops being all or
// nothing.
TEST_F(Layers, ABadLayerFileIsReportedAndChangesNothingItCannotRead) {
  struct Case {
    const char* text;
    const char* message;
  };
  const Case cases[] = {
      {"{not json", "layers.json"},
      {"[1, 2]", "expected an object"},
      {R"({"layer": {}})", "unknown key 'layer'"},
      {R"({"layers": {"40": "Far"}})", "'40' is not a layer number"},
      {R"({"layers": {"3": 3}})", "not a string"},
      {R"({"layers": {"3": "A", "4": "A"}})", "both named 'A'"},
      {R"({"ignore": {"a": 1}})", "must be a list"},
  };
  // A rule set beforehand, so that a failed load which cleared the matrix would show up.
  Physics2D::IgnoreLayerCollision(3, 4);
  for (const Case& c : cases) {
    Log::Clear();
    EXPECT_FALSE(physics.LoadLayerSettings(dir.Write("layers.json", c.text))) << c.text;
    EXPECT_TRUE(Log::Contains(c.message)) << c.text;
    EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(3, 4)) << c.text;  // untouched
  }
  // One bad pair is reported; the good ones still apply.
  Log::Clear();
  // Entries count from 0: ["Six", 7] is entry 0 and applies, while the unknown name and the
  // one-element list are entries 1 and 2. The load still returns false, although the matrix has
  // been replaced.
  EXPECT_FALSE(physics.LoadLayerSettings(dir.Write("layers.json", R"({"layers": {"6": "Six"},
                                                                  "ignore": [["Six", 7], ["Nope", 1], [1]]})")));
  EXPECT_TRUE(Log::Contains("entry 1"));
  EXPECT_TRUE(Log::Contains("entry 2"));
  EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(6, 7));
  EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(3, 4));  // the file is the whole matrix
  EXPECT_FALSE(physics.LoadLayerSettings(dir.str() + "/missing.json"));
}

TEST_F(Layers, TheShippedLayerFileLoadsAndMasksReadFromData) {
  const char* dataDir = std::getenv("RY_DATA_DIR");
  // The test needs this variable in its environment; stopping here keeps a null pointer out of the
  // std::string below.
  ASSERT_NE(dataDir, nullptr);
  Log::Clear();
  EXPECT_TRUE(physics.LoadLayerSettings(std::string(dataDir) + "/physics/layers.json"));
  EXPECT_EQ(Log::Count(LogLevel::Error), 0u);
  EXPECT_EQ(physics.NameToLayer("Default"), 0);

  Json good = Json::parse(R"([0, "Water", 29])");
  Json bad = Json::parse(R"(["NoSuchLayer"])");
  LayerMask m;
  LoadContext lc;
  // A mask list may mix layer numbers and names. "Water" resolves to bit 4 through the names
  // loaded from the file above, so that load has to come first.
  FieldTraits<LayerMask>::Read(good, m, lc);
  EXPECT_FALSE(lc.failed());
  EXPECT_EQ(m.value, (1 << 0) | (1 << 4) | (1 << 29));
  // A bare number is taken as the mask itself, not as a layer: -1 sets every bit.
  FieldTraits<LayerMask>::Read(Json(-1), m, lc);
  EXPECT_EQ(m.value, -1);
  // The failing read comes last because all the reads share one LoadContext, whose failed() had to
  // be false before.
  FieldTraits<LayerMask>::Read(bad, m, lc);
  EXPECT_TRUE(lc.failed());
  EXPECT_NE(lc.error().find("NoSuchLayer"), std::string::npos);
}

}  // namespace
}  // namespace physics_test
