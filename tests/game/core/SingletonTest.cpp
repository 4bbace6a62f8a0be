/*
 * Checks how the scene-wide and the global singleton bases claim, look up and give up their one
 * instance, using two small components made for the purpose. A component takes the place when it
 * is added to an object or loaded from scene data; Instance() then returns it, or makes a
 * temporary object when none is found. What Instance() yields also depends on the engine context,
 * so quitting, teardown and a second context each get a test. The last test stands apart and
 * covers booleans kept as integers in the player preferences.
 */
#include <gtest/gtest.h>

#include "CoreTestSupport.h"
#include "core/GlobalSingleton.h"
#include "core/PrefsOverride.h"
#include "core/SceneSingleton.h"
#include "engine/internal/context_machinery.h"
#include "engine/loader.h"
#include "engine/scene_manager.h"
#include "engine/serialize.h"
#include "engine/templates.h"

namespace {

class SceneService : public game::SceneSingleton<SceneService> {
 public:
  int value = 0;
  // Counts the Awake calls that got past the duplicate check, so 1 means the surviving instance
  // was set up exactly once.
  int setups = 0;

 protected:
  void Awake() override {
    // Must run first: the base call destroys a duplicate, and IsAlive() below reads the outcome.
    SceneSingleton::Awake();
    if (!IsAlive()) return;  // a duplicate: nothing of it may be touched
    ++setups;
  }
};

class GlobalService : public game::GlobalSingleton<GlobalService> {
 public:
  int value = 0;
  static void Reflect(engine::Fields<GlobalService>& f) { f("value", &GlobalService::value); }
};

class SingletonTest : public core_test::CoreTest {
 protected:
  // The loader finds component types by name, so the scene text in the reload test needs this
  // registration.
  SingletonTest() { engine::RegisterComponent<GlobalService>("GlobalService"); }

  // Counts living objects only: null entries and objects already marked destroyed are skipped.
  static int CountNamed(const std::string& name) {
    int n = 0;
    for (engine::GameObject* o : engine::Context::Current().Objects())
      if (o && !o->destroyed() && o->name() == name) ++n;
    return n;
  }
};

TEST_F(SingletonTest, DuplicateInOneSceneDestroysItselfAndTheFirstStays) {
  auto* a = engine::GameObject::Create("A")->AddComponent<SceneService>();
  engine::GameObject* bObject = engine::GameObject::Create("B");
  // Held in a Ref because the component is already gone when AddComponent returns; the handle can
  // still be tested for that.
  engine::Ref<SceneService> b = bObject->AddComponent<SceneService>();

  EXPECT_EQ(SceneService::Instance(), a);
  EXPECT_FALSE(b);  // destroyed at once, not at the end of the frame
  EXPECT_FALSE(engine::Ref<engine::GameObject>(bObject));
  EXPECT_TRUE(Logged(engine::LogLevel::Error, "Another instance of SceneService is already exist! Destroying self..."));
  EXPECT_EQ(a->setups, 1);
  ctx.Step(0.02f);
  EXPECT_EQ(SceneService::Get(), a);
}

TEST_F(SingletonTest, MissingInstanceCreatesExactlyOneTemporaryObject) {
  SceneService* first = SceneService::Instance();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->gameObject().name(), "Temp Instance of SceneService");
  EXPECT_TRUE(Logged(engine::LogLevel::Warning, "No instance of SceneService, a temporary one is created."));
  EXPECT_EQ(SceneService::Instance(), first);
  EXPECT_EQ(CountNamed("Temp Instance of SceneService"), 1);
  EXPECT_EQ(first->setups, 1);
}

TEST_F(SingletonTest, LookupFindsAnUnregisteredActiveObjectBeforeMakingOne) {
  auto* a = engine::GameObject::Create("A")->AddComponent<SceneService>();
  // Empties the place before B exists. The missing warning below then shows that B itself was
  // returned, not a temporary object.
  a->gameObject().context().DestroyNow(a);  // unregisters
  auto* b = engine::GameObject::Create("B")->AddComponent<SceneService>();
  EXPECT_EQ(SceneService::Instance(), b);
  EXPECT_FALSE(Logged(engine::LogLevel::Warning, "No instance of"));
}

TEST_F(SingletonTest, AfterQuittingInstanceYieldsNoneAndCreatesNothing) {
  auto* a = engine::GameObject::Create("A")->AddComponent<SceneService>();
  ASSERT_EQ(SceneService::Instance(), a);
  ctx.NotifyApplicationQuit();
  // Counted after the quit, so the comparison covers only what the Instance() call itself might
  // add.
  std::size_t objects = ctx.Roots().size();
  EXPECT_EQ(SceneService::Instance(), nullptr);
  EXPECT_EQ(ctx.Roots().size(), objects);
  EXPECT_EQ(CountNamed("Temp Instance of SceneService"), 0);
}

TEST_F(SingletonTest, QuittingBelongsToItsRunOnly) {
  {
    engine::Context other;
    engine::GameObject::Create("A")->AddComponent<SceneService>();
    other.NotifyApplicationQuit();
    EXPECT_EQ(SceneService::Instance(), nullptr);
  }
  // Back in this test's own run, which has not quit.
  SceneService* s = SceneService::Instance();
  ASSERT_NE(s, nullptr);
  // The new instance lives in the outer context, so the quit state of the inner one did not leak
  // out.
  EXPECT_EQ(&s->gameObject().context(), &ctx);
}

TEST_F(SingletonTest, DestroyingTheInstanceUnregistersItDestroyingAnotherCopyDoesNot) {
  auto* a = engine::GameObject::Create("A")->AddComponent<SceneService>();
  engine::GameObject* other = engine::GameObject::Create("Other");
  auto* temp = other->AddComponent<SceneService>();  // duplicate: destroys itself
  (void)temp;
  EXPECT_EQ(SceneService::Instance(), a);
  engine::DestroyImmediate(&a->gameObject());
  EXPECT_FALSE(SceneService::HasInstance());
}

TEST_F(SingletonTest, NoTemporaryObjectWhileTheRunTearsDown) {
  struct AsksOnDestroy : engine::Behaviour {
    SceneService** seen = nullptr;
    void OnDestroy() override { *seen = SceneService::Instance(); }
  };
  // A non-null start value: only the write in OnDestroy can turn it into null, so the check also
  // proves that the callback ran. The result lives outside the context because the component dies
  // with it.
  SceneService* seen = reinterpret_cast<SceneService*>(1);
  {
    engine::Context run;
    engine::GameObject::Create("Asker")->AddComponent<AsksOnDestroy>()->seen = &seen;
  }
  EXPECT_EQ(seen, nullptr);
}

TEST_F(SingletonTest, ReloadingTheFirstSceneKeepsTheFirstGlobalInstanceAndItsState) {
  engine::Json scene = engine::Json::parse(R"({"name": "Boot", "objects": [
      {"name": "Service", "components": [{"type": "GlobalService", "value": 1}]}]})");
  ASSERT_TRUE(engine::Loader::LoadScene(ctx, scene, "Boot.json").ok());
  GlobalService* first = GlobalService::Instance();
  ASSERT_NE(first, nullptr);
  // Differs from the 1 in the scene text, so finding 42 after the reload proves that the second
  // copy neither replaced nor overwrote the first.
  first->value = 42;

  // What a single-mode load does: everything not marked to survive goes, then the file loads.
  engine::detail::ContextMachinery::DestroySceneObjects(ctx);
  ASSERT_TRUE(engine::Loader::LoadScene(ctx, scene, "Boot.json").ok());
  ctx.Step(0.02f);

  EXPECT_EQ(GlobalService::Instance(), first);
  EXPECT_EQ(first->value, 42);
  EXPECT_EQ(CountNamed("Service"), 1);
  EXPECT_TRUE(Logged(engine::LogLevel::Error, "Another instance of GlobalService is already exist!"));
}

TEST_F(SingletonTest, SceneInstanceGoesWithItsSceneAndIsFoundAgainInTheNext) {
  engine::GameObject::Create("A")->AddComponent<SceneService>();
  engine::detail::ContextMachinery::DestroySceneObjects(ctx);
  // Asks HasInstance() because Instance() would fill the empty place with a temporary object.
  EXPECT_FALSE(SceneService::HasInstance());
  auto* b = engine::GameObject::Create("B")->AddComponent<SceneService>();
  EXPECT_EQ(SceneService::Instance(), b);
}

TEST_F(SingletonTest, PrefsOverrideStoresBooleansAsOneAndZero) {
  struct Case {
    const char* key;
    int stored;  // -1: never written
    bool def;
    bool expected;
  };
  // Any non-zero number reads as true, negative ones included, and a stored 0 beats a default of
  // true. The default counts only for a key that was never written.
  const Case cases[] = {
      {"never", -1, false, false}, {"never", -1, true, true},  {"five", 5, false, true},
      {"zero", 0, true, false},    {"minus", -3, false, true},
  };
  for (const Case& c : cases) {
    engine::PlayerPrefs::DeleteAll();
    if (c.stored >= -3 && c.stored != -1) engine::PlayerPrefs::SetInt(c.key, c.stored);
    EXPECT_EQ(game::PrefsOverride::GetBool(c.key, c.def), c.expected) << c.key;
  }
  game::PrefsOverride::SetBool("Language", true);
  // The fallback of -1 differs from both stored forms, so a write that never happened would show.
  EXPECT_EQ(engine::PlayerPrefs::GetInt("Language", -1), 1);
  game::PrefsOverride::SetBool("Language", false);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("Language", -1), 0);
}

}  // namespace
