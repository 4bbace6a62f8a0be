/*
 * Checks that the pool keeps separate copies for each template and prefers an idle copy to making
 * a new one. Each test gets its own pool, asks it for copies and pushes some back. Pointer
 * comparison tells a reused copy from a new one, and CopyCount shows that reuse adds nothing.
 * Templates come either as objects or as resource paths, and the log shows how often a bad path is
 * reported.
 */
#include <gtest/gtest.h>

#include "SpawnTestSupport.h"
#include "engine/loader.h"
#include "spawn/PoolByID.h"

namespace {

using engine::GameObject;
using engine::Vec3;
using game::PoolByID;
using spawn_test::Probe;

class PoolByIDTest : public spawn_test::SpawnTest {
 protected:
  // The active flag is changed on the template itself, so it affects every copy made from it
  // afterwards, not just the next one.
  GameObject* Template(const std::string& name, bool active = true) {
    WriteTemplate(name);
    GameObject* t = ctx.templates().Get(name);
    if (t && !active) t->SetActive(false);
    return t;
  }
  // Base classes are built before this initializer runs, so the inherited context is already there
  // when the object is created.
  PoolByID* pool = GameObject::Create("PoolByID")->AddComponent<PoolByID>();
};

TEST_F(PoolByIDTest, ACopyIsHandedOutAgainOnlyAfterItWasPushed) {
  GameObject* bullet = Template("Bullet");
  GameObject* a = pool->GetFromPool(bullet, Vec3{1, 1, 0}, 45);
  GameObject* b = pool->GetFromPool(bullet, Vec3{2, 2, 0}, 0);
  ASSERT_TRUE(a && b);
  EXPECT_NE(a, b);  // a is still in use
  EXPECT_EQ(a->name(), "Bullet");
  EXPECT_EQ(a->transform().position(), (Vec3{1, 1, 0}));

  GameObject* holder = GameObject::Create("Holder");
  a->transform().SetParent(&holder->transform());
  pool->PushToPool(a);
  EXPECT_FALSE(a->activeSelf());
  EXPECT_EQ(a->transform().parent(), nullptr);  // detached

  GameObject* again = pool->GetFromPool(bullet, Vec3{7, 0, 0}, 0);
  EXPECT_EQ(again, a);
  EXPECT_TRUE(again->activeSelf());
  EXPECT_EQ(again->transform().position(), (Vec3{7, 0, 0}));
  // One enable from the first hand-out and one from the reuse.
  EXPECT_EQ(again->GetComponent<Probe>()->enables, 2);
  EXPECT_EQ(pool->CopyCount(bullet), 2u);

  // The parented form re-parents a reused copy.
  pool->PushToPool(b);
  EXPECT_EQ(pool->GetFromPool(bullet, &holder->transform()), b);
  EXPECT_EQ(b->transform().parent(), &holder->transform());
  pool->PushToPool(nullptr);  // ignored
}

TEST_F(PoolByIDTest, TemplatesNeverShareAListAndThePlainFormKeepsTheTemplatesActiveFlag) {
  GameObject* arrow = Template("Arrow");
  GameObject* spark = Template("Spark", false);
  GameObject* a = pool->GetFromPool(arrow);
  pool->PushToPool(a);
  // An idle arrow is waiting at this point, so a list shared between templates would hand it out
  // here.
  GameObject* s = pool->GetFromPool(spark);
  ASSERT_NE(s, nullptr);
  EXPECT_NE(s, a);
  EXPECT_EQ(s->name(), "Spark");
  EXPECT_FALSE(s->activeSelf());                                       // as the template: the caller switches it on
  EXPECT_TRUE(pool->GetFromPool<Probe>(spark, Vec3{}, 0) != nullptr);  // the inactive one is reused, and woken
  // The first spark was never pushed back, yet no second copy was made: being inactive is enough
  // for a copy to count as free.
  EXPECT_EQ(pool->CopyCount(spark), 1u);
  EXPECT_EQ(pool->CopyCount(arrow), 1u);
}

TEST_F(PoolByIDTest, AResourcePathIsLoadedOnceAndAMissingOneIsReportedOnce) {
  dir.Write("templates/projectiles/Pellet.json", R"({"name": "Pellet", "components": [{"type": "Probe"}]})");
  GameObject* a = pool->GetFromPool("templates/projectiles/Pellet");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->name(), "Pellet");
  pool->PushToPool(a);
  EXPECT_EQ(pool->GetFromPool("templates/projectiles/Pellet.json"), a);  // the same file: the same template
  GameObject* b = pool->GetFromPool("templates/projectiles/Pellet");     // a is in use again
  ASSERT_NE(b, nullptr);
  EXPECT_NE(b, a);

  engine::Log::Clear();
  EXPECT_EQ(pool->GetFromPool("templates/none/Missing"), nullptr);
  EXPECT_EQ(pool->GetFromPool("templates/none/Missing"), nullptr);
  // Two failed requests leave one error, so the pool has to remember which paths it has already
  // reported.
  EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error), 1u);
  EXPECT_TRUE(Logged(engine::LogLevel::Error, "no template at 'templates/none/Missing'"));
}

}  // namespace
