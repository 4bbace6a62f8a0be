/*
 * Runs the SpawnSystem against a real pool, camera, physics and silent audio, all assembled in the
 * fixture's constructor. A test sets the game mode and selection, then raises a touch event with a
 * screen point or a ready-made hit, or calls SpawnWithId directly. Copies come from the pool,
 * whose create and remove events keep lstObject up to date, and figures are also tallied in
 * NumberOfCharacter. Results are read from those two, from the pool's counts and from the mixer's
 * play log, which has to be drained before a step whose sounds matter.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SpawnTestSupport.h"
#include "audio/RegisterAudio.h"
#include "audio/SoundManager.h"
#include "core/GameManager.h"
#include "engine/application.h"
#include "engine/audio/audio_system.h"
#include "engine/loader.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/physics_system.h"
#include "engine/render/camera.h"
#include "objects/Utility.h"
#include "spawn/RemovableTool.h"
#include "spawn/SpawnSystem.h"

namespace {

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;
using game::Gameplay;
using game::PoolName;
using game::SpawnSystem;

// Stands in for the figure controller: a figure that leaves the count when it breaks (an
// unbroken one leaves it when the pool takes it back).
class FakeFigure : public game::Utility {
 public:
  bool lastReverse = false;
  void Initialized(PoolName id, bool isReverse) override {
    Utility::Initialized(id, isReverse);
    lastReverse = isReverse;
  }
  // The guard makes a second Break report nothing. The Broken state left behind also keeps a later
  // RemoveObject from lowering the figure count again.
  void Break() {
    if (UtilityState != game::UtilityState::Broken) SpawnSystem::Instance()->OnRemoveCharacter(&gameObject());
    UtilityState = game::UtilityState::Broken;
  }
};

// Only counts the calls and removes nothing, so a test can see that a tap on a child collider
// reached the tool on the root.
class FakeTool : public engine::Behaviour, public game::RemovableTool {
 public:
  int removed = 0;
  void RemoveObject() override { ++removed; }
};

class SpawnSystemTest : public spawn_test::SpawnTest {
 protected:
  SpawnSystemTest() {
    game::RegisterAudio();
    // Registered by name before any template is loaded, because the figure templates refer to this
    // component as a string.
    engine::RegisterComponent<FakeFigure>("FakeFigure");
    engine::AudioMixerSettings settings;
    settings.limiterLookaheadSeconds = 0;
    audio = &engine::AudioSystem::Install(ctx, engine::AudioBackend::Silent, settings);
    engine::InstallPhysics(ctx);

    // The child sits 1 unit up under a root scaled by 0.5, which puts \"body-1\" half a unit above
    // the root in the world. The nearest-figure tests depend on that offset.
    for (const char* figure : {"Character", "Zombie"})
      dir.Write(std::string("templates/") + figure + ".json",
                R"({"name": ")" + std::string(figure) + R"(", "tag": "People", "scale": [0.5, 0.5, 1],
                    "components": [{"type": "FakeFigure"}],
                    "children": [{"name": "body-1", "tag": "People", "position": [0, 1, 0]}]})");
    // The scale of 2 makes the reset to 1 visible on spawned items. The collider is on a child, so
    // a hit on it has to be traced up to the ObjectCore on the root.
    for (const char* item : {"Axe", "Grenade", "Pistol"})
      dir.Write(std::string("templates/") + item + ".json",
                R"({"name": ")" + std::string(item) + R"(", "tag": "Weapon", "scale": [2, 2, 1],
                    "components": [{"type": "ObjectCore"}],
                    "children": [{"name": "grip", "components": [{"type": "BoxCollider2D"}]}]})");
    WriteTemplate("Shotgun");  // no ObjectCore
    ctx.templates().Rescan();
    // The figure kinds get 20 places, above the limit of 10 living figures, so that limit is met
    // before the pool's. Axe gets 3, so a handful of taps fills it.
    pool =
        MakePool({{"otherPool",
                   {Entry("Character", "Character", 20), Entry("Zombie", "Zombie", 20), Entry("Axe", "Axe", 3),
                    Entry("Grenade", "Grenade", 10), Entry("Pistol", "Pistol", 10), Entry("Shotgun", "Shotgun", 10)}}});

    GameObject* cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->transform().SetPosition({0, 0, -10});
    camera = cam->AddComponent<engine::Camera>();
    gm = GameObject::Create("GameManager")->AddComponent<game::GameManager>();
    // Disabling it does not stop the tests from setting State, which is what the spawner goes by
    // when a tap arrives.
    gm->SetEnabled(false);  // its start sequence is not under test
    LoadSoundManager();
    spawner = GameObject::Create("SpawnSystem")->AddComponent<SpawnSystem>();
    // 106 frames of 0.02 s make 2.12 s of game time.
    ctx.RunFrames(106, 0.02f);  // past the sound manager's wake-up silence
    // Drops whatever was logged during setup, so each test starts with an empty play log.
    Sounds();
  }

  // Kept as a separate void function because a fatal ASSERT returns from its function, which
  // GoogleTest does not allow in a constructor. A failure here ends only this helper, and the
  // constructor carries on.
  void LoadSoundManager() {
    engine::Json obj;
    std::string error;
    ASSERT_TRUE(engine::Loader::ReadJsonFile(engine::Application::dataPath() + "/audio/SoundManager.json", obj, error))
        << error;
    engine::LoadResult r = engine::Loader::LoadScene(ctx, {{"objects", engine::Json::array({obj})}}, "sound.json");
    ASSERT_TRUE(r.ok()) << r.error;
  }

  // Clips started since the last call.
  std::vector<std::string> Sounds() {
    std::vector<std::string> names;
    for (auto& e : audio->mixer().PlayLog()) names.push_back(e.clip);
    // Clearing after the copy is what limits each call to new clips, so a bare Sounds() call
    // serves as a reset.
    audio->mixer().ClearPlayLog();
    return names;
  }
  Vec2 Screen(Vec3 world) const {
    Vec3 s = camera->WorldToScreenPoint(world);
    return {s.x, s.y};
  }
  // Raises the event directly with a screen point. The spawner acts within the call, so no frame
  // has to run before the result is checked.
  void Tap(Vec3 world) { game::GameEvent::OnTouchBeganMethod(Screen(world)); }
  void SelectForSpawn(PoolName item) {
    gm->State = Gameplay::Spawn;
    spawner->SetItem(item);
  }
  // Null for an empty list, and otherwise the newest entry, as spawns are appended.
  GameObject* Last() const { return spawner->lstObject.empty() ? nullptr : spawner->lstObject.back().Get(); }
  // Skips the tap, and with it the need for spawn mode. Null means either that nothing was spawned
  // or that the copy's core is not a FakeFigure.
  FakeFigure* SpawnFigure(Vec3 at, PoolName kind = PoolName::Character) {
    auto* core = spawner->SpawnWithId(at, kind);
    return core ? dynamic_cast<FakeFigure*>(core) : nullptr;
  }

  // Borrowed pointers, filled in by the constructor; the fixture deletes none of them.
  engine::AudioSystem* audio = nullptr;
  game::PoolManager* pool = nullptr;
  engine::Camera* camera = nullptr;
  game::GameManager* gm = nullptr;
  SpawnSystem* spawner = nullptr;
};

TEST_F(SpawnSystemTest, ATapInSpawnModePlacesTheSelectedItemAndKeepsTheSelection) {
  SelectForSpawn(PoolName::Axe);
  Tap({2, 1, 0});
  ASSERT_EQ(spawner->lstObject.size(), 1u);
  GameObject* axe = Last();
  EXPECT_EQ(axe->name(), "Axe");
  EXPECT_NEAR(axe->transform().position().x, 2, 1e-3f);
  EXPECT_NEAR(axe->transform().position().y, 1, 1e-3f);
  // The camera stands at z = -10, but a tapped item has to land on the z = 0 plane.
  EXPECT_EQ(axe->transform().position().z, 0);
  EXPECT_EQ(axe->transform().localScale(), (Vec3{1, 1, 1}));  // items get their scale reset
  EXPECT_EQ(axe->GetComponent<game::ObjectCore>()->Id, PoolName::Axe);
  EXPECT_EQ(Sounds(), (std::vector<std::string>{"audio/sfx/spawned.wav"}));

  Tap({-2, 1, 0});
  EXPECT_EQ(spawner->lstObject.size(), 2u);
  // The previous call drained the log, so this is the second axe's clip alone.
  EXPECT_EQ(Sounds().size(), 1u);
  EXPECT_EQ(spawner->GetItem(), PoolName::Axe);
  EXPECT_EQ(spawner->NumberOfCharacter, 0);

  // A figure plays no spawner sound (it plays its own) and counts.
  SelectForSpawn(PoolName::Character);
  Tap({0, 0, 0});
  EXPECT_TRUE(Sounds().empty());
  EXPECT_EQ(spawner->NumberOfCharacter, 1);
  EXPECT_EQ(Last()->transform().localScale(), (Vec3{0.5f, 0.5f, 1}));  // figures keep theirs
}

TEST_F(SpawnSystemTest, EveryRefusalIsSilentAndLeavesTheSceneAsItWas) {
  GameObject* shelf = GameObject::Create("Shelf");
  shelf->SetLayer(29);
  // The 2 by 2 box covers x from 3 to 5 and y from -1 to 1, so the tap at (4.5, 0.5) falls inside
  // it. The crate covers the same area mirrored to the left.
  shelf->transform().SetPosition({4, 0, 0});
  shelf->AddComponent<engine::BoxCollider2D>()->SetSize({2, 2});
  GameObject* crate = GameObject::Create("Crate");  // another layer: not in the way
  crate->transform().SetPosition({-4, 0, 0});
  crate->AddComponent<engine::BoxCollider2D>()->SetSize({2, 2});

  // Reading Sounds() also empties the log, so each refusal is judged separately.
  auto expectNothing = [&](const char* why) {
    EXPECT_TRUE(spawner->lstObject.empty()) << why;
    EXPECT_TRUE(Sounds().empty()) << why;
  };
  gm->State = Gameplay::Ingame;
  spawner->SetItem(PoolName::Axe);
  Tap({0, 0, 0});
  expectNothing("wrong mode");
  SelectForSpawn(PoolName::None);
  Tap({0, 0, 0});
  expectNothing("no selection");
  SelectForSpawn(PoolName::Axe);
  Tap({4.5f, 0.5f, 0});
  expectNothing("layer 29 under the finger");
  SelectForSpawn(PoolName::Katarina);
  Tap({0, 0, 0});
  expectNothing("a kind with no registration is full");

  SelectForSpawn(PoolName::Axe);
  Tap({-4, 0, 0});
  EXPECT_EQ(spawner->lstObject.size(), 1u) << "other layers do not stop a spawn";
  Tap({0, 0, 0});
  Tap({1, 0, 0});
  EXPECT_EQ(spawner->lstObject.size(), 3u);
  // Discards the three clips of the successful spawns, so that the silence checked below belongs
  // to the refused fourth tap.
  Sounds();
  Tap({2, 0, 0});
  EXPECT_EQ(spawner->lstObject.size(), 3u) << "the pool's cap of 3";
  EXPECT_TRUE(Sounds().empty());
}

TEST_F(SpawnSystemTest, TheFigureCapCountsLivingFiguresOnly) {
  SelectForSpawn(PoolName::Character);
  // Places ten figures at x from -5 to 4, filling the figure limit while the pool still has ten
  // places left.
  for (int i = 0; i < 10; ++i) Tap({static_cast<float>(i) - 5, 0, 0});
  ASSERT_EQ(spawner->NumberOfCharacter, 10);
  Sounds();
  Tap({0, 3, 0});
  EXPECT_EQ(spawner->lstObject.size(), 10u);
  EXPECT_TRUE(Sounds().empty());

  SelectForSpawn(PoolName::Grenade);  // items still spawn
  Tap({0, 3, 0});
  EXPECT_EQ(spawner->lstObject.size(), 11u);
  EXPECT_EQ(Sounds().size(), 1u);

  // A figure that breaks frees a place; a broken one removed later does not count again.
  auto* first = dynamic_cast<FakeFigure*>(spawner->lstObject[0]->GetComponent<game::ObjectCore>());
  first->Break();
  EXPECT_EQ(spawner->NumberOfCharacter, 9);
  first->RemoveObject();
  EXPECT_EQ(spawner->NumberOfCharacter, 9);
  // The broken figure does leave the list, 11 entries down to 10, though the count stays at 9.
  EXPECT_EQ(spawner->lstObject.size(), 10u);
  // Removing a living one lowers it.
  spawner->lstObject[0]->GetComponent<game::ObjectCore>()->RemoveObject();
  EXPECT_EQ(spawner->NumberOfCharacter, 8);
  SelectForSpawn(PoolName::Zombie);
  Tap({0, 3, 0});
  Tap({1, 3, 0});
  // Two zombies on top of 8 characters make 10: both kinds share one counter.
  EXPECT_EQ(spawner->NumberOfCharacter, 10);
  // Never below zero.
  for (int i = 0; i < 15; ++i) spawner->OnRemoveCharacter(spawner->lstObject[1].Get());
  // Fifteen reports against a count of 10 would give -5 without the floor at zero.
  EXPECT_EQ(spawner->NumberOfCharacter, 0);
}

TEST_F(SpawnSystemTest, MirrorModeTurnsEverySpawnHalfRound) {
  spawner->IsReverse = true;
  game::ObjectCore* sword = spawner->SpawnWithId({0, 0, 0}, PoolName::Axe);
  ASSERT_NE(sword, nullptr);
  // Mirroring is done by rotation, not by a negative scale, which is why the scales checked below
  // are the same as in normal mode.
  EXPECT_FLOAT_EQ(sword->transform().rotation(), 180);
  EXPECT_EQ(sword->transform().localScale(), (Vec3{1, 1, 1}));
  FakeFigure* figure = SpawnFigure({1, 0, 0});
  ASSERT_NE(figure, nullptr);
  EXPECT_TRUE(figure->lastReverse);
  EXPECT_FLOAT_EQ(figure->transform().rotation(), 180);
  EXPECT_EQ(figure->transform().localScale(), (Vec3{0.5f, 0.5f, 1}));
}

TEST_F(SpawnSystemTest, ACopyWithoutAnObjectCoreGoesBackAtOnce) {
  // The copy is already out of the pool when the missing core is noticed. If it were not pushed
  // back, it would stay in the list and hold one of the kind's ten places.
  EXPECT_EQ(spawner->SpawnWithId({0, 0, 0}, PoolName::Shotgun), nullptr);
  EXPECT_TRUE(Logged(engine::LogLevel::Error, "'Shotgun' has no ObjectCore"));
  EXPECT_TRUE(spawner->lstObject.empty());
  EXPECT_EQ(pool->ObjectNumber(PoolName::Shotgun), 0);
  EXPECT_EQ(spawner->SpawnWithId({0, 0, 0}, PoolName::None), nullptr);
}

TEST_F(SpawnSystemTest, RemoveModeTakesAwayWhatIsTapped) {
  game::ObjectCore* axe = spawner->SpawnWithId({0, 0, 0}, PoolName::Axe);
  FakeFigure* figure = SpawnFigure({3, 0, 0});
  GameObject* tool = GameObject::Create("Rope");
  auto* rope = tool->AddComponent<FakeTool>();
  // The hit lands on the tagged segment while the RemovableTool sits on its parent, so the tap has
  // to be passed upwards.
  GameObject* segment = GameObject::Create("segment", &tool->transform());
  segment->SetTag("Tool");
  auto* segmentCollider = segment->AddComponent<engine::BoxCollider2D>();
  GameObject* rock = GameObject::Create("Rock");
  auto* rockCollider = rock->AddComponent<engine::BoxCollider2D>();

  // Builds a hit by hand with only the collider set, so the test needs no raycast and the
  // positions of the objects do not matter.
  auto hitOn = [](engine::Collider2D* c) {
    engine::RaycastHit2D hit;
    hit.collider = c;
    return hit;
  };
  engine::Collider2D* grip = axe->transform().Find("grip")->gameObject().GetComponent<engine::Collider2D>();
  gm->State = Gameplay::Ingame;
  game::GameEvent::OnTouchBeganMethod(hitOn(grip));
  EXPECT_EQ(spawner->lstObject.size(), 2u) << "only in remove mode";

  gm->State = Gameplay::Remove;
  game::GameEvent::OnTouchBeganMethod(hitOn(grip));  // a child collider: its ObjectCore is on the root
  EXPECT_EQ(spawner->lstObject.size(), 1u);
  EXPECT_FALSE(axe->gameObject().activeSelf());
  game::GameEvent::OnTouchBeganMethod(hitOn(segmentCollider));
  EXPECT_EQ(rope->removed, 1);
  game::GameEvent::OnTouchBeganMethod(hitOn(rockCollider));  // neither: ignored
  EXPECT_EQ(spawner->lstObject.size(), 1u);
  EXPECT_EQ(Last(), &figure->gameObject());
}

TEST_F(SpawnSystemTest, ClearAllObjectEmptiesTheListOfEverythingWithAnObjectCore) {
  SpawnFigure({0, 0, 0});
  SpawnFigure({1, 0, 0}, PoolName::Zombie);
  spawner->SpawnWithId({2, 0, 0}, PoolName::Pistol);
  spawner->SpawnWithId({3, 0, 0}, PoolName::Grenade);
  // A listed object without an ObjectCore (taken from the pool directly) stays.
  GameObject* plain = pool->PopPool(PoolName::Shotgun, Vec3{}, 0);
  ASSERT_EQ(spawner->lstObject.size(), 5u);
  spawner->ClearAllObject();
  ASSERT_EQ(spawner->lstObject.size(), 1u);
  EXPECT_EQ(Last(), plain);
  // Both figures were unbroken, so their return to the pool took the count from 2 to 0.
  EXPECT_EQ(spawner->NumberOfCharacter, 0);
  EXPECT_EQ(pool->ObjectNumber(PoolName::Character), 0);
  EXPECT_EQ(pool->IdleCount(PoolName::Grenade), 1u);
}

TEST_F(SpawnSystemTest, TheNearestFigureSearches) {
  // On an empty map every search answers with the spawner itself.
  spawner->transform().SetPosition({5, 5, 0});
  EXPECT_EQ(spawner->GetCharacter(), nullptr);
  EXPECT_EQ(&spawner->GetNearestCharacter({0, 0}), &spawner->transform());
  EXPECT_EQ(&spawner->GetCharacterWithinDistance({0, 0}, 100), &spawner->transform());
  // Asked from the spawner's own position, the distance is zero, and the answer has to be a zero
  // vector rather than the result of dividing by that length.
  EXPECT_EQ(spawner->GetDirectionToTheNearestCharacter({5, 5}), (Vec2{0, 0}));
  EXPECT_NEAR(spawner->GetDirectionToTheNearestCharacter({5, 0}).y, 1, 1e-6f);

  // At x = -1 the axe is closer to (0, 1) than any figure, so a search that considered items would
  // pick it.
  spawner->SpawnWithId({-1, 0, 0}, PoolName::Axe);  // an item is never a target
  FakeFigure* a = SpawnFigure({-6, 0, 0});
  FakeFigure* b = SpawnFigure({4, 0, 0});
  FakeFigure* c = SpawnFigure({-4, 0, 0});  // as near as b: the earlier one wins
  EXPECT_EQ(spawner->GetCharacter(), &a->gameObject());
  EXPECT_EQ(&spawner->GetNearestCharacter({0, 1}), &b->transform());
  // Measured at "body-1" (half a unit above the root at the figures' scale), pointing at the root.
  EXPECT_EQ(&spawner->GetNearestCharacter({-4, 1.2f}), &c->transform());
  // From (4, 3) to b's root at (4, 0) is straight down, which gives (0, -1) at unit length.
  Vec2 toB = spawner->GetDirectionToTheNearestCharacter({4, 3});
  EXPECT_NEAR(toB.y, -1, 1e-6f);
  // b's \"body-1\" is at (4, 0.5), exactly 4 below the point, so a limit of 4 excludes it and 4.01
  // lets it in. Measured to the root, the distance would be 4.5 and both calls would miss.
  EXPECT_EQ(&spawner->GetCharacterWithinDistance({4, 4.5f}, 4), &spawner->transform());  // strictly closer
  EXPECT_EQ(&spawner->GetCharacterWithinDistance({4, 4.5f}, 4.01f), &b->transform());

  b->Break();  // broken figures are no targets
  // b was only 0.5 away. With it broken, c at about 8 is closer than a at about 10.
  EXPECT_EQ(&spawner->GetNearestCharacter({4, 1}), &c->transform());
  a->Break();
  c->Break();
  EXPECT_EQ(spawner->GetCharacter(), nullptr);
  EXPECT_EQ(&spawner->GetNearestCharacter({4, 1}), &spawner->transform());
}

TEST_F(SpawnSystemTest, ThePoolTakesBackWhatAnObjectRemovesAndTheListFollows) {
  game::ObjectCore* grenade = spawner->SpawnWithId({0, 0, 0}, PoolName::Grenade);
  ASSERT_EQ(spawner->lstObject.size(), 1u);
  // The object asks for its own removal; the pool takes it back, and its remove event is what
  // clears the spawner's entry.
  grenade->RemoveObject();
  EXPECT_TRUE(spawner->lstObject.empty());
  EXPECT_EQ(grenade->gameObject().transform().parent(), &pool->transform());
  EXPECT_EQ(spawner->SpawnWithId({1, 0, 0}, PoolName::Grenade), grenade);  // reused

  // Disabled, the spawner hears nothing.
  spawner->SetEnabled(false);
  spawner->SpawnWithId({2, 0, 0}, PoolName::Grenade);
  // The one entry is the grenade spawned before the switch-off. The list is filled by the create
  // event, not by SpawnWithId itself, so the second grenade is not added.
  EXPECT_EQ(spawner->lstObject.size(), 1u);
}

}  // namespace
