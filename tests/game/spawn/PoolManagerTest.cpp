/*
 * Builds a PoolManager from scene data and puts it through pops, pushes, delayed pushes and
 * registration loading. Templates are written before the pool is made, because a registration
 * whose template is missing gets dropped. After that, the tests weigh IdleCount, the copies
 * waiting in the queue, against ObjectNumber, the copies handed out and not yet returned. Refusals
 * are read from the log, and the create and remove events from a PoolEvents recorder that listens
 * only while it is in scope.
 */
#include <gtest/gtest.h>

#include "SpawnTestSupport.h"
#include "engine/loader.h"
#include "engine/tween/tweens.h"

namespace {

using engine::GameObject;
using engine::LogLevel;
using engine::Vec3;
using game::PoolManager;
using game::PoolName;
using spawn_test::PoolEvents;
using spawn_test::Probe;

class PoolManagerTest : public spawn_test::SpawnTest {
 protected:
  // The list an entry sits in decides how its kind behaves: effectPool makes BloodSprayShort an
  // effect, while Grenade in otherPool is an ordinary kind. The result is null when the scene
  // fails to load, so callers assert on it before use.
  PoolManager* MakeGrenadeAndBloodPool(int grenadeCap = 3) {
    WriteTemplate("Grenade");
    WriteTemplate("BloodSprayShort");
    return MakePool({{"effectPool", {Entry("BloodSprayShort", "BloodSprayShort", 50)}},
                     {"otherPool", {Entry("Grenade", "Grenade", grenadeCap)}}});
  }
};

TEST_F(PoolManagerTest, CopiesAreMadeOnDemandAndReusedFirstInFirstOut) {
  PoolManager* pool = MakeGrenadeAndBloodPool();
  ASSERT_NE(pool, nullptr);
  GameObject* a = pool->PopPool(PoolName::Grenade, Vec3{1, 2, 0}, 30);
  GameObject* b = pool->PopPool(PoolName::Grenade, Vec3{3, 4, 0}, 0);
  ASSERT_TRUE(a && b);
  EXPECT_NE(a, b);
  EXPECT_EQ(a->name(), "Grenade");  // no "(Clone)": the name is the kind
  EXPECT_TRUE(a->activeInHierarchy());
  EXPECT_EQ(a->transform().parent(), nullptr);
  EXPECT_EQ(a->transform().position(), (Vec3{1, 2, 0}));
  EXPECT_FLOAT_EQ(a->transform().rotation(), 30);

  pool->PushPool(a);  // the kind is found from the name
  // Pushed after a, so the queue runs a, b, and the two pops further down must return them in that
  // order.
  pool->PushPool(b, PoolName::Grenade);
  EXPECT_FALSE(a->activeSelf());
  EXPECT_EQ(a->transform().parent(), &pool->transform());
  EXPECT_EQ(pool->IdleCount(PoolName::Grenade), 2u);

  engine::Transform* parent = &GameObject::Create("Holder")->transform();
  GameObject* again = pool->PopPool(PoolName::Grenade, parent, Vec3{5, 5, 0}, 90);
  EXPECT_EQ(again, a);  // the one pushed first
  EXPECT_EQ(again->transform().parent(), parent);
  EXPECT_EQ(again->transform().position(), (Vec3{5, 5, 0}));
  // One wake-up for the first pop and one for this pop; a newly built copy would carry a fresh
  // Probe that stands at 1.
  EXPECT_EQ(again->GetComponent<Probe>()->enables, 2);  // woken again, not rebuilt
  EXPECT_EQ(pool->PopPool(PoolName::Grenade, Vec3{}, 0), b);
  EXPECT_EQ(pool->IdleCount(PoolName::Grenade), 0u);
}

TEST_F(PoolManagerTest, TheCapIsReachedByTheLiveCountAndFreedByAPush) {
  PoolManager* pool = MakeGrenadeAndBloodPool(2);
  ASSERT_NE(pool, nullptr);
  EXPECT_EQ(pool->GetTemplateMaxNumber(PoolName::Grenade), 2);
  EXPECT_FALSE(pool->IsMaxPoolSize(PoolName::Grenade));
  GameObject* a = pool->PopPool(PoolName::Grenade, Vec3{}, 0);
  // This copy is never pushed back, so it keeps the live count at 1 even after the other two
  // return.
  pool->PopPool(PoolName::Grenade, Vec3{}, 0);
  EXPECT_EQ(pool->ObjectNumber(PoolName::Grenade), 2);
  EXPECT_TRUE(pool->IsMaxPoolSize(PoolName::Grenade));
  // A pop never refuses: the cap is for callers to ask.
  GameObject* c = pool->PopPool(PoolName::Grenade, Vec3{}, 0);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(pool->ObjectNumber(PoolName::Grenade), 3);
  // Three copies are out against a cap of 2. This push leaves 2, which still counts as full; the
  // push of c leaves 1 and opens a place.
  pool->PushPool(a);
  EXPECT_TRUE(pool->IsMaxPoolSize(PoolName::Grenade));
  pool->PushPool(c);
  EXPECT_EQ(pool->ObjectNumber(PoolName::Grenade), 1);
  EXPECT_FALSE(pool->IsMaxPoolSize(PoolName::Grenade));
  // Unregistered kinds: no template, cap 0, count 1, so always "full".
  EXPECT_EQ(pool->GetTemplateByName(PoolName::Axe), nullptr);
  EXPECT_EQ(pool->GetTemplateMaxNumber(PoolName::Axe), 0);
  EXPECT_EQ(pool->ObjectNumber(PoolName::Axe), 1);
  EXPECT_TRUE(pool->IsMaxPoolSize(PoolName::Axe));
}

TEST_F(PoolManagerTest, EffectsRaiseNoEventsAndOtherKindsRaiseOneEachWay) {
  PoolManager* pool = MakeGrenadeAndBloodPool();
  ASSERT_NE(pool, nullptr);
  // The recorder has to exist before the first pop, since it hears only what is raised during its
  // lifetime.
  PoolEvents events;
  EXPECT_TRUE(pool->IsEffect(PoolName::BloodSprayShort));
  EXPECT_FALSE(pool->IsEffect(PoolName::Grenade));

  GameObject* blood = pool->PopPool(PoolName::BloodSprayShort, Vec3{}, 0);
  ASSERT_NE(blood, nullptr);
  pool->PushPool(blood);
  EXPECT_TRUE(events.created.empty());
  EXPECT_TRUE(events.removed.empty());

  GameObject* grenade = pool->PopPool(PoolName::Grenade, Vec3{}, 0);
  ASSERT_EQ(events.created.size(), 1u);
  EXPECT_EQ(events.created[0].Get(), grenade);
  pool->PushPool(grenade);
  ASSERT_EQ(events.removed.size(), 1u);
  // The Ref still resolves after the push because the pool switches the copy off and keeps it
  // instead of destroying it.
  EXPECT_EQ(events.removed[0].Get(), grenade);
  EXPECT_FALSE(grenade->activeSelf());  // already put away when the event is heard
}

TEST_F(PoolManagerTest, PushKillsTweensOfAnActiveCopyButNotOfAnInactiveOne) {
  PoolManager* pool = MakeGrenadeAndBloodPool();
  ASSERT_NE(pool, nullptr);
  GameObject* a = pool->PopPool(PoolName::Grenade, Vec3{}, 0);
  GameObject* b = pool->PopPool(PoolName::Grenade, Vec3{}, 0);
  // No frame runs in this test, so neither one-second move can finish by itself, and a tween that
  // is gone was ended by the push.
  engine::tween::Move(a->transform(), Vec3{5, 0, 0}, 1);
  engine::tween::Move(b->transform(), Vec3{5, 0, 0}, 1);
  pool->PushPool(a);
  EXPECT_FALSE(engine::tween::IsTweening(a->transform()));

  // The push looks at whether the copy is active before it kills tweens. An inactive copy is still
  // queued and still leaves the live count, but its move stays registered.
  b->SetActive(false);  // switched off by its owner before it is handed back
  pool->PushPool(b);
  EXPECT_TRUE(engine::tween::IsTweening(b->transform()));
  EXPECT_EQ(pool->ObjectNumber(PoolName::Grenade), 0);
  EXPECT_EQ(pool->IdleCount(PoolName::Grenade), 2u);
}

TEST_F(PoolManagerTest, ASecondPushOfAQueuedCopyIsIgnoredWithAWarning) {
  PoolManager* pool = MakeGrenadeAndBloodPool();
  ASSERT_NE(pool, nullptr);
  PoolEvents events;
  GameObject* a = pool->PopPool(PoolName::Grenade, Vec3{}, 0);
  pool->PushPool(a);
  // The copy is already idle, so this call must leave the bookkeeping alone: one idle entry, a
  // live count of 0 rather than -1, and a single remove event.
  pool->PushPool(a);
  EXPECT_TRUE(Logged(LogLevel::Warning, "already in the pool"));
  EXPECT_EQ(pool->IdleCount(PoolName::Grenade), 1u);
  EXPECT_EQ(pool->ObjectNumber(PoolName::Grenade), 0);
  EXPECT_EQ(events.removed.size(), 1u);
  // Handed out once only: the next pop after it makes a fresh copy.
  EXPECT_EQ(pool->PopPool(PoolName::Grenade, Vec3{}, 0), a);
  // Were a queued twice, this pop would return it again and two callers would hold the same
  // object.
  EXPECT_NE(pool->PopPool(PoolName::Grenade, Vec3{}, 0), a);
}

TEST_F(PoolManagerTest, BadPopsAndPushesLogAndChangeNothing) {
  PoolManager* pool = MakeGrenadeAndBloodPool();
  ASSERT_NE(pool, nullptr);
  PoolEvents events;
  EXPECT_EQ(pool->PopPool(PoolName::Katarina, Vec3{}, 0), nullptr);
  EXPECT_TRUE(Logged(LogLevel::Error, "'Katarina' has no registration"));
  // The component variant passes the failed pop on as null instead of looking for a Probe on a
  // missing copy.
  EXPECT_EQ(pool->PopPoolWithComponent<Probe>(PoolName::Katarina, Vec3{}, 0), nullptr);

  // Without a kind argument the push goes by the object's name, and this name matches no kind. The
  // object is left active and unparented, still in its caller's hands.
  GameObject* stray = GameObject::Create("Not a kind");
  pool->PushPool(stray);
  EXPECT_TRUE(Logged(LogLevel::Error, "cannot hand back 'Not a kind'"));
  EXPECT_TRUE(stray->activeSelf());
  EXPECT_EQ(stray->transform().parent(), nullptr);

  pool->PushPool(nullptr);
  pool->PushPool(nullptr, PoolName::Grenade);
  GameObject* gone = pool->PopPool(PoolName::Grenade, Vec3{}, 0);
  // The Ref is taken while the object exists, because the raw pointer dangles after
  // DestroyImmediate and must not be passed on.
  engine::Ref<GameObject> goneRef(gone);
  engine::DestroyImmediate(gone);
  pool->PushPool(goneRef.Get(), PoolName::Grenade);
  EXPECT_EQ(pool->IdleCount(PoolName::Grenade), 0u);
  EXPECT_EQ(pool->ObjectNumber(PoolName::Grenade), 1);  // the destroyed copy still counts: never handed back
  EXPECT_TRUE(events.removed.empty());
}

TEST_F(PoolManagerTest, ADelayedPushWaitsGameTimeAndOutlivesItsCaller) {
  PoolManager* pool = MakeGrenadeAndBloodPool();
  ASSERT_NE(pool, nullptr);
  GameObject* caller = GameObject::Create("Caller");
  GameObject* a = pool->PopPool(PoolName::Grenade, Vec3{}, 0);
  pool->PushToPushAfter(a, PoolName::Grenade, 0.5f);
  engine::Destroy(caller);
  ctx.RunFrames(24, 0.02f);  // 0.48 s
  EXPECT_TRUE(a->activeSelf());
  // Two more frames bring the total to 0.52 s, just past the 0.5 s wait.
  ctx.RunFrames(2, 0.02f);
  EXPECT_FALSE(a->activeSelf());
  EXPECT_EQ(pool->ObjectNumber(PoolName::Grenade), 0);

  // Paused game time holds the wait.
  GameObject* b = pool->PopPool(PoolName::Grenade, Vec3{}, 0);
  pool->RemoveObjectAfter(b, PoolName::Grenade, 0.1f);
  // Twenty frames of 0.02 s are 0.4 s, four times the wait, yet at scale 0 none of it counts. The
  // seven frames after the scale returns add 0.14 s and pass the 0.1 s mark.
  engine::Time::SetTimeScale(0);
  ctx.RunFrames(20, 0.02f);
  EXPECT_TRUE(b->activeSelf());
  engine::Time::SetTimeScale(1);
  ctx.RunFrames(7, 0.02f);
  EXPECT_FALSE(b->activeSelf());
}

TEST_F(PoolManagerTest, RegistrationsComeFromSceneDataAndTheFileAndMissingTemplatesAreSkipped) {
  WriteTemplate("Grenade");
  WriteTemplate("Pistol");
  WriteTemplate("TorchFireRed");
  // Each entry is one case. TorchFireRed gives poolRef as an object and Pistol as a plain string,
  // and both load. Axe names a template that was not written, NoSuchKind is not a pool kind, and
  // Shotgun has a size that is not a number.
  dir.Write("pools/Test.json", R"({
    "effectPool": [{"poolName": "TorchFireRed", "poolRef": {"template": "TorchFireRed"}, "poolSize": 40}],
    "otherPool": [
      {"poolName": "Pistol", "poolRef": "Pistol", "poolSize": 4},
      {"poolName": "Axe", "poolRef": "Axe", "poolSize": 4},
      {"poolName": "NoSuchKind", "poolRef": "Pistol", "poolSize": 4},
      {"poolName": "Shotgun", "poolRef": "Pistol", "poolSize": "many"}
    ]
  })");
  PoolManager* pool = MakePool({{"otherPool", {Entry("Grenade", "Grenade", 6)}}, {"registrations", "pools/Test.json"}});
  ASSERT_NE(pool, nullptr);

  std::vector<PoolName> kinds;
  for (const auto& r : pool->Registrations()) kinds.push_back(r.poolName);
  // Effects come first, then the other kinds, with the scene's Grenade ahead of the file's Pistol.
  // The three bad entries leave no gap or placeholder.
  EXPECT_EQ(kinds, (std::vector<PoolName>{PoolName::TorchFireRed, PoolName::Grenade, PoolName::Pistol}));
  EXPECT_TRUE(pool->IsEffect(PoolName::TorchFireRed));
  EXPECT_EQ(pool->GetTemplateMaxNumber(PoolName::Pistol), 4);
  EXPECT_TRUE(Logged(LogLevel::Warning, "no template named 'Axe' for the pool kind 'Axe'"));
  // The index counts from zero within the file's own list, so 2 is NoSuchKind and 3 is Shotgun.
  // Axe, at 1, is well formed and earns only a warning.
  EXPECT_TRUE(Logged(LogLevel::Error, "otherPool[2]"));
  EXPECT_TRUE(Logged(LogLevel::Error, "otherPool[3]"));
  EXPECT_NE(pool->PopPool(PoolName::Pistol, Vec3{}, 0), nullptr);
  EXPECT_EQ(pool->PopPool(PoolName::Axe, Vec3{}, 0), nullptr);
}

TEST_F(PoolManagerTest, AnUnreadableRegistrationFileLeavesTheSceneDataInUse) {
  WriteTemplate("Grenade");
  // The JSON stops inside an open array, so parsing fails as a whole and the file contributes no
  // entries.
  dir.Write("pools/Broken.json", "{ \"otherPool\": [ ");
  PoolManager* pool =
      MakePool({{"otherPool", {Entry("Grenade", "Grenade", 6)}}, {"registrations", "pools/Broken.json"}});
  ASSERT_NE(pool, nullptr);
  EXPECT_TRUE(Logged(LogLevel::Error, "cannot read the pool registrations"));
  EXPECT_EQ(pool->Registrations().size(), 1u);
  EXPECT_NE(pool->PopPool(PoolName::Grenade, Vec3{}, 0), nullptr);
}

TEST_F(PoolManagerTest, RegistrationsOutsideTheDataFolderAreNotRead) {
  WriteTemplate("Grenade");
  // Three ways to leave the folder: a relative climb, an absolute path, and a path that starts
  // inside it. In the last, the first \"..\" undoes \"pools\" and the second steps above the data
  // folder.
  for (const char* path : {"../outside.json", "/etc/passwd", "pools/../../outside.json"}) {
    // Without this, the error logged for the previous path would satisfy the check for the current
    // one.
    engine::Log::Clear();
    PoolManager* pool = MakePool({{"otherPool", {Entry("Grenade", "Grenade", 6)}}, {"registrations", path}});
    ASSERT_NE(pool, nullptr) << path;
    EXPECT_TRUE(Logged(LogLevel::Error, "are not a file of the data folder")) << path;
    EXPECT_EQ(pool->Registrations().size(), 1u) << path;
    ctx.DestroyNow(&pool->gameObject());  // one pool manager at a time
  }
}

}  // namespace
