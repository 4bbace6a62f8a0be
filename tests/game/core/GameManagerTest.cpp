/*
 * Drives GameManager by setting its State and Map and stepping the context, since it reacts to a
 * change at the next tick and not at the assignment. The fixture replaces the outward links with
 * lambdas that append to calls, so tests read the order and number of reactions there, and the
 * reaction to play mode from a flag on Manager. Touch point ray tests, interface clicks and the
 * reset are checked as well.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CoreTestSupport.h"
#include "core/GameManager.h"
#include "core/Manager.h"
#include "core/PrefsOverride.h"
#include "engine/game_object.h"
#include "engine/input/input_system.h"
#include "engine/input/scripted_input.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/physics_system.h"
#include "engine/prefs.h"
#include "engine/render/camera.h"
#include "engine/tween/tween_system.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace {

using game::GameMap;
using game::Gameplay;
using game::Popup;

class GameManagerTest : public core_test::CoreTest {
 protected:
  // The lambdas capture this; the base class resets the links when the test ends, so they do not
  // outlast the fixture.
  GameManagerTest() {
    manager = engine::GameObject::Create("Manager")->AddComponent<game::Manager>();
    auto& links = game::CoreLinks::Get();
    links.OnMainScene = [this] { calls.push_back("home"); };
    links.SetMapById = [this](GameMap m) { calls.push_back("map " + std::to_string(static_cast<int>(m))); };
    links.HideBannerAd = [this] { calls.push_back("hide banner"); };
    links.ShowPopup = [this](Popup p) { calls.push_back("popup " + std::to_string(static_cast<int>(p))); };
    links.PromiseShowInterstitialAd = [this](game::CoreLinks::Action show, game::CoreLinks::Action after) {
      calls.push_back("promise");
      showAd = std::move(show);
      afterAd = std::move(after);
    };
  }

  game::GameManager* MakeGameManager() {
    gm = engine::GameObject::Create("GameManager")->AddComponent<game::GameManager>();
    return gm;
  }

  game::Manager* manager = nullptr;
  game::GameManager* gm = nullptr;
  std::vector<std::string> calls;
  game::CoreLinks::Action showAd, afterAd;
};

TEST_F(GameManagerTest, AtMostOneModeReactionPerFrameWithTheValueAtTheTick) {
  MakeGameManager();
  ctx.Step(0.02f);  // start
  gm->State = Gameplay::Spawn;
  gm->State = Gameplay::Ingame;
  ctx.Step(0.02f);
  EXPECT_EQ(gm->actedState(), Gameplay::Ingame);
  EXPECT_TRUE(manager->IsCaculateSpaceInterstitialAd);

  // Away and back within one frame: no reaction at all.
  manager->IsCaculateSpaceInterstitialAd = false;
  // The flag was cleared by hand, and a new play reaction would set it again. The tick finds
  // Ingame, the value it acted on last, and does nothing.
  gm->State = Gameplay::Power;
  gm->State = Gameplay::Ingame;
  ctx.Step(0.02f);
  EXPECT_FALSE(manager->IsCaculateSpaceInterstitialAd);

  // Two changes in one frame ending at home: one home reaction.
  gm->State = Gameplay::Tool;
  gm->State = Gameplay::None;
  ctx.Step(0.02f);
  ctx.Step(0.02f);
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "home"), 1);
  EXPECT_FALSE(manager->IsCaculateSpaceInterstitialAd);
}

TEST_F(GameManagerTest, EveryReturnToPlayFromAnotherModeReactsAgain) {
  MakeGameManager();
  ctx.Step(0.02f);
  for (Gameplay other : {Gameplay::Power, Gameplay::Tool, Gameplay::Spawn, Gameplay::Remove}) {
    gm->State = Gameplay::Ingame;
    ctx.Step(0.02f);
    manager->IsCaculateSpaceInterstitialAd = false;
    gm->State = other;
    ctx.Step(0.02f);
    EXPECT_FALSE(manager->IsCaculateSpaceInterstitialAd) << static_cast<int>(other);  // other modes: nothing
    gm->State = Gameplay::Ingame;
    ctx.Step(0.02f);
    EXPECT_TRUE(manager->IsCaculateSpaceInterstitialAd) << static_cast<int>(other);
  }
}

TEST_F(GameManagerTest, PlayModeZoomsTheCameraFromWhereverItIs) {
  engine::TweenSystem::Install(ctx);
  auto* camera = engine::GameObject::Create("Main Camera")->AddComponent<engine::Camera>();
  camera->gameObject().SetTag("MainCamera");
  camera->orthographicSize = 5.2f;
  engine::TweenHandle other = engine::tween::OrthoSize(*camera, 3.0f, 2.0f);  // another zoom under way
  MakeGameManager();
  ctx.RunFrames(20, 0.02f);
  float mid = camera->orthographicSize;
  ASSERT_LT(mid, 5.1f);

  gm->State = Gameplay::Ingame;
  ctx.Step(0.02f);
  // Two live zooms would both write the size, so the old one has to be killed. The window from mid
  // to mid + 0.15 rules out a jump to some fixed starting size.
  EXPECT_EQ(other.state(), engine::TweenState::Killed);  // stopped where it was, not completed
  EXPECT_GE(camera->orthographicSize, mid);              // the new zoom starts from the current size
  EXPECT_LT(camera->orthographicSize, mid + 0.15f);
  ctx.RunFrames(30, 0.02f);
  EXPECT_FLOAT_EQ(camera->orthographicSize, 5.5f);

  // Every return to play from another mode zooms again.
  camera->orthographicSize = 4;
  gm->State = Gameplay::Tool;
  // The tick in Tool is needed: going away and back within one frame would cause no reaction, and
  // the size would stay at 4.
  ctx.Step(0.02f);
  gm->State = Gameplay::Ingame;
  ctx.RunFrames(30, 0.02f);
  EXPECT_FLOAT_EQ(camera->orthographicSize, 5.5f);
}

TEST_F(GameManagerTest, AMapEqualToTheCurrentOneIsNotShownAgain) {
  MakeGameManager();
  ctx.Step(0.02f);
  // Default is the value the manager starts with, so this assignment must add no map call; the
  // second count, over every map, would show one.
  gm->Map = GameMap::Default;
  ctx.Step(0.02f);
  gm->Map = GameMap::Space;
  ctx.Step(0.02f);
  gm->Map = GameMap::Space;
  ctx.Step(0.02f);
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "map 3"), 1);
  EXPECT_EQ(std::count_if(calls.begin(), calls.end(), [](auto& c) { return c.rfind("map", 0) == 0; }), 1);
}

TEST_F(GameManagerTest, FirstRunPopupFollowsTheStoredAnswers) {
  struct Case {
    int language, born;  // -1: never stored
    std::vector<std::string> expected;
  };
  // The language answer is looked at first, and a stored false counts like a missing one. So {0,
  // 1} still gives popup 3 although born is true, {1, 0} goes on to popup 2, and two true answers
  // leave the banner and the popups alone.
  const Case cases[] = {
      {-1, -1, {"promise", "hide banner", "popup 3"}},
      {1, -1, {"promise", "hide banner", "popup 2"}},
      {1, 0, {"promise", "hide banner", "popup 2"}},
      {0, 1, {"promise", "hide banner", "popup 3"}},
      {1, 1, {"promise"}},
  };
  for (const Case& c : cases) {
    // The preferences outlast a pass of the loop, so the answers of one case would leak into the
    // next.
    engine::PlayerPrefs::DeleteAll();
    if (c.language >= 0) game::PrefsOverride::SetBool("Language", c.language != 0);
    if (c.born >= 0) game::PrefsOverride::SetBool("Born", c.born != 0);
    calls.clear();
    MakeGameManager();
    ctx.RunFrames(5, 0.02f);
    EXPECT_TRUE(calls.empty()) << "before 0.1 s";
    EXPECT_FALSE(manager->IsIngame);
    ctx.RunFrames(10, 0.02f);
    EXPECT_TRUE(manager->IsIngame);
    EXPECT_EQ(calls, c.expected) << c.language << " " << c.born;
    // One Manager serves all the cases, so its flag is reset by hand, while each case gets a new
    // GameManager whose wait starts again.
    engine::DestroyImmediate(&gm->gameObject());
    manager->IsIngame = false;
  }
}

TEST_F(GameManagerTest, OpeningAdStepDrivesTheLoadingManager) {
  MakeGameManager();
  ctx.RunFrames(10, 0.02f);
  ASSERT_TRUE(afterAd);
  manager->LoadingTime = 3;
  afterAd();
  EXPECT_EQ(manager->LoadingTime, 15);

  // Without an ad manager in the build, the step counts as "no ad ready".
  game::CoreLinks::Get().PromiseShowInterstitialAd = nullptr;
  engine::DestroyImmediate(&gm->gameObject());
  manager->LoadingTime = 2;
  MakeGameManager();
  ctx.RunFrames(10, 0.02f);
  // The test does not call afterAd this time, so the rise from 2 to at least 15 comes from the new
  // GameManager itself. It is a lower bound because frames may run on after the step.
  EXPECT_GE(manager->LoadingTime, 15);
}

TEST_F(GameManagerTest, TouchPointRayTestsSeeOnlyTheLayersNotIgnored) {
  engine::InstallPhysics(ctx);
  engine::GameObject* camObject = engine::GameObject::Create("Main Camera");
  camObject->SetTag("MainCamera");
  camObject->transform().SetPosition({0, 0, -10});
  auto* camera = camObject->AddComponent<engine::Camera>();
  auto box = [](const char* name, engine::Vec3 at, int layer) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->transform().SetPosition(at);
    go->SetLayer(layer);
    return go->AddComponent<engine::BoxCollider2D>();
  };
  engine::BoxCollider2D* block = box("Block", {0, 0, 0}, 29);
  box("Crate", {0, 0, 0}, 3);  // under the same point, on another layer
  engine::BoxCollider2D* other = box("Other", {3, 0, 0}, 0);
  ctx.Step(0.02f);

  // The mask names the layers to ignore, the reverse of a mask of layers to hit: every bit is set
  // but bit 29. At the shared point the crate on layer 3 is therefore left out and one hit
  // remains, while a mask of 0 gives both.
  const int only29 = ~(1 << 29);  // the callers ignore every layer but 29
  engine::Vec3 atBlock = camera->WorldToScreenPoint({0, 0, 0});
  engine::Vec3 atOther = camera->WorldToScreenPoint({3, 0, 0});
  engine::Vec3 atNothing = camera->WorldToScreenPoint({-3, 2, 0});
  EXPECT_EQ(game::GameManager::RaycastChecking(atBlock, only29), block);
  EXPECT_EQ(game::GameManager::RaycastChecking(atOther, only29), nullptr);
  EXPECT_EQ(game::GameManager::RaycastChecking(atOther, 0), other);  // ignoring nothing
  EXPECT_EQ(game::GameManager::RaycastChecking(atNothing, 0), nullptr);
  EXPECT_EQ(game::GameManager::RaycastAllChecking(atBlock, only29).size(), 1u);
  EXPECT_EQ(game::GameManager::RaycastAllChecking(atBlock, 0).size(), 2u);
  EXPECT_TRUE(game::GameManager::RaycastAllChecking(atNothing, 0).empty());
}

class InterfaceClickTest : public core_test::CoreUiTest {};

TEST_F(InterfaceClickTest, APressOnASelectedElementIsAClickOnTheInterfaceForThatFrameOnly) {
  engine::GameObject* canvas = engine::GameObject::Create("Canvas");
  canvas->AddComponent<engine::RectTransform>();
  canvas->AddComponent<engine::Canvas>();
  engine::GameObject* button = engine::GameObject::Create("Button", &canvas->transform());
  button->AddComponent<engine::RectTransform>()->SetSizeDelta({200, 100});  // centred
  button->AddComponent<engine::Image>();
  button->AddComponent<engine::Button>();
  engine::ScriptedInput input(*engine::InputSystem::Of(ctx));
  ctx.Step(0.02f);

  input.MouseDown(0, {960, 540});
  ctx.Step(0.02f);
  EXPECT_EQ(engine::EventSystem::currentSelectedGameObject(), button);
  // A click on the interface needs both a new press and a selected element. The next step has the
  // button still held, so the press is not new; the later press at (100, 100) is new but clears
  // the selection.
  EXPECT_TRUE(game::GameManager::IsClickingUI());
  ctx.Step(0.02f);  // still held: not a new press
  EXPECT_FALSE(game::GameManager::IsClickingUI());
  input.MouseUp(0);
  ctx.Step(0.02f);

  input.MouseDown(0, {100, 100});  // on the scene: the selection goes
  ctx.Step(0.02f);
  EXPECT_FALSE(game::GameManager::IsClickingUI());
}

TEST_F(GameManagerTest, ResetLoadsTheLoadingSceneAtTheEndOfTheFrame) {
  MakeGameManager();
  ctx.Step(0.02f);
  // The reset only asks for the scene load, so the manager is still alive right after the call and
  // the load happens in the step. Loading has build index 0 because it comes first in the
  // build.json of the test scenes.
  gm->ResetGame();
  EXPECT_TRUE(engine::Ref<game::GameManager>(gm));
  ctx.Step(0.02f);
  EXPECT_EQ(ctx.scenes().activeScene().buildIndex, 0);
  EXPECT_EQ(ctx.scenes().activeScene().name, "Loading");
}

}  // namespace
