#pragma once
// A play scene with the game's own canvas (the UICanvas and ItemUI templates and the catalogue
// asset, copied from the data folder) over a data folder of the test's own: item templates for
// a few catalogue entries, the named pool for them, the template pool, the spawner, the loading
// manager, an ad manager on the stand-in network, a game manager that does not run its start
// (so the mode and pause flags are the test's), and stand-ins of the power and tool systems
// that record what the canvas chose, and the play scene's translations. Input, interface and tweens are installed as
// the game has them.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "ads/AdManager.h"
#include "common/temp_dir.h"
#include "core/CoreLinks.h"
#include "core/GameEvent.h"
#include "core/GameManager.h"
#include "core/Manager.h"
#include "engine/application.h"
#include "engine/context.h"
#include "engine/input/input_system.h"
#include "engine/input/scripted_input.h"
#include "engine/loader.h"
#include "engine/log.h"
#include "engine/serialize.h"
#include "engine/time.h"
#include "engine/tween/tween_system.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "mobileads/simulator.h"
#include "spawn/PoolByID.h"
#include "spawn/PoolName.h"
#include "spawn/SpawnSystem.h"
#include "ui/CanvasManager.h"
#include "ui/ItemUI.h"
#include "ui/RegisterUi.h"
#include "ui/SelectionTargets.h"
#include "yards/RegisterYards.h"

namespace ui_test {

class FakePowers : public engine::Behaviour, public game::PowerSelection {
 public:
  game::PowerType PowerSelect = game::PowerType::None;
  std::vector<game::PowerType> calls;
  void SelectPower(game::PowerType powerType) override {
    PowerSelect = powerType;
    calls.push_back(powerType);
  }
  const char* TypeName() const override { return "FakePowers"; }
};

class FakeTools : public engine::Behaviour, public game::ToolSelection {
 public:
  game::ToolType ToolSelect = game::ToolType::None;
  void SelectTool(game::ToolType tool) override { ToolSelect = tool; }
  const char* TypeName() const override { return "FakeTools"; }
};

// The items the test data can make: a template each (figures tagged "People"), in the pool.
inline const std::vector<std::string>& MadeItems() {
  static const std::vector<std::string> items = {"Character", "Zombie", "Grenade", "TimeBomb", "Pistol",
                                                 "AK47",      "Axe",    "Hammer",  "Katarina"};
  return items;
}

class CanvasTest : public ::testing::Test {
 protected:
  CanvasTest() {
    mobileads::SimSettings ads;
    ads.latencyMinMs = ads.latencyMaxMs = 0;
    mobileads::Simulator::Reset();
    mobileads::Simulator::Configure(ads);
    game::CoreLinks::Reset();
    engine::Application::SetOpenURLEnabled(false);  // the store link is recorded, never opened
    game::RegisterUi();
    game::RegisterYards();  // the canvas's saves popup
    engine::RegisterComponent<FakePowers>("FakePowers");
    engine::RegisterComponent<FakeTools>("FakeTools");
    engine::Log::Clear();
    WriteData();
    ctx = std::make_unique<engine::Context>(Options());
    input = std::make_unique<engine::ScriptedInput>(engine::InputSystem::Install(*ctx));
    engine::UiSystem::Install(*ctx);
    engine::TweenSystem::Install(*ctx);
  }
  ~CanvasTest() override {
    ctx.reset();
    mobileads::Simulator::Reset();
    game::CoreLinks::Reset();
  }

  // Loads the scene; false (with the loader's message) when it does not load.
  void Load() {
    engine::LoadResult r = engine::Loader::LoadScene(*ctx, Scene(), "Ingame.json");
    ASSERT_TRUE(r.ok()) << r.error;
    cm = game::CanvasManager::Instance();
    gm = game::GameManager::Instance();
    spawner = game::SpawnSystem::Instance();
    powers = ctx->FindObjectOfType<FakePowers>();
    tools = ctx->FindObjectOfType<FakeTools>();
    ASSERT_TRUE(cm && gm && spawner && powers && tools);
    Frames(2);
  }

  // The game canvas up, as after the play button, without the start's figure and tab.
  void ShowGameCanvas() {
    cm->SelectCanvas("Game");
    Settle();
  }

  void Frames(int n, float dt = 0.02f) {
    for (int i = 0; i < n; ++i) {
      std::this_thread::sleep_for(std::chrono::microseconds(300));  // the ad stand-in answers on its worker
      ctx->Step(dt);
    }
  }
  // Long enough for every slide and fade to end.
  void Settle() { Frames(25); }

  engine::GameObject* Find(const std::string& path) const {
    engine::Transform* t = cm->transform().Find(path);
    return t ? &t->gameObject() : nullptr;
  }
  bool Shown(const std::string& path) const {
    engine::GameObject* go = Find(path);
    return go && go->activeSelf();
  }
  engine::RectTransform* Rect(const std::string& path) const {
    engine::GameObject* go = Find(path);
    return go ? go->GetComponent<engine::RectTransform>() : nullptr;
  }
  void Click(const std::string& path) {
    engine::GameObject* go = Find(path);
    ASSERT_TRUE(go) << path;
    auto* button = go->GetComponent<engine::Button>();
    ASSERT_TRUE(button) << path;
    button->Press();
  }

  // The catalogue buttons now listed, in sibling order.
  std::vector<game::ItemUI*> Buttons() const {
    std::vector<game::ItemUI*> out;
    for (engine::Transform* t : cm->itemParent->transform().children())
      if (auto* item = t->gameObject().GetComponent<game::ItemUI>()) out.push_back(item);
    return out;
  }
  std::vector<std::string> ButtonNames() const {
    std::vector<std::string> out;
    for (game::ItemUI* b : Buttons()) out.push_back(b->gameObject().name());
    return out;
  }

  testing_support::TempDir dir;
  std::unique_ptr<engine::Context> ctx;
  std::unique_ptr<engine::ScriptedInput> input;
  game::CanvasManager* cm = nullptr;
  game::GameManager* gm = nullptr;
  game::SpawnSystem* spawner = nullptr;
  FakePowers* powers = nullptr;
  FakeTools* tools = nullptr;

 private:
  engine::ContextOptions Options() const {
    engine::ContextOptions o;
    o.dataDir = dir.str();
    return o;
  }

  void WriteData() {
    namespace fs = std::filesystem;
    const fs::path data = engine::Application::dataPath();
    fs::create_directories(dir.path() / "templates" / "ui");
    fs::create_directories(dir.path() / "ui");
    for (const char* t : {"UICanvas.json", "ItemUI.json", "LanguageRow.json"})
      fs::copy_file(data / "templates" / "ui" / t, dir.path() / "templates" / "ui" / t);
    for (const char* t : {"ItemDescriptionData.json", "LanguageTranslate.json", "LanguageFlag.json"})
      fs::copy_file(data / "ui" / t, dir.path() / "ui" / t);
    for (const std::string& item : MadeItems()) {
      const bool figure = game::SpawnSystem::IsCharacter(*game::ParsePoolName(item));
      dir.Write("templates/items/" + item + ".json", R"({"name": ")" + item + R"(", "tag": ")" +
                                                         (figure ? "People" : "Weapon") +
                                                         R"(", "components": [{"type": "ObjectCore"}]})");
    }
  }

  static engine::Json Scene() {
    engine::Json pool = engine::Json::array();
    for (const std::string& item : MadeItems())
      pool.push_back({{"poolName", item}, {"poolRef", item}, {"poolSize", 10}});
    engine::Json objects = engine::Json::parse(R"([
      {"name": "GameManager", "components": [{"type": "GameManager", "enabled": false}]},
      {"name": "Manager", "components": [{"type": "Manager"}]},
      {"name": "AdManager", "components": [{"type": "AdManager"}], "children": [
        {"name": "BannerOverlay", "active": false}]},
      {"name": "PoolByID", "components": [{"type": "PoolByID"}]},
      {"name": "SpawnSystem", "components": [{"type": "SpawnSystem"}]},
      {"name": "Powers", "components": [{"type": "FakePowers"}]},
      {"name": "Tools", "components": [{"type": "FakeTools"}]},
      {"name": "Localization", "components": [{"type": "LanguageLocalizationData",
        "languageFlag": "ui/LanguageFlag.json", "languageTranslate": "ui/LanguageTranslate.json"}]},
      {"template": "UICanvas", "name": "Canvas"}
    ])");
    objects[2]["components"][0]["_bannerOverlay"] = "AdManager/BannerOverlay";
    objects.push_back({{"name", "PoolManager"}, {"components", {{{"type", "PoolManager"}, {"otherPool", pool}}}}});
    return {{"name", "Ingame"}, {"objects", objects}};
  }
};

}  // namespace ui_test
