// The scene summary's button list on the shipped interface: what is shown and takes presses,
// what a canvas group switches off, what a press cannot reach, and what is left out.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/game_object.h"
#include "engine/scene_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "input/session/ButtonList.h"
#include "stage/Stage.h"

namespace {

const game::ButtonEntry* Entry(const std::vector<game::ButtonEntry>& list, const std::string& path) {
  auto it = std::find_if(list.begin(), list.end(), [&](const game::ButtonEntry& e) { return e.path == path; });
  return it == list.end() ? nullptr : &*it;
}

TEST(ButtonList, ListsTheShownButtonsWithLabelRectangleAndWhetherTheyTakePresses) {
  stage::Stage s;
  ASSERT_EQ(s.error(), "");
  s.Step();
  const std::string play = "Canvas/MainUICanvas/PlayButton";
  std::vector<game::ButtonEntry> list = game::ActiveButtons(s.ctx);
  for (const game::ButtonEntry& e : list) {
    SCOPED_TRACE(e.path);
    engine::GameObject* go = engine::GameObject::Find(e.path);
    ASSERT_NE(go, nullptr) << "the path finds the object";
    EXPECT_TRUE(go->activeInHierarchy());
    // The rectangle is where a press lands on it.
    const engine::Vec2 middle = (e.min + e.max) * 0.5f;
    EXPECT_TRUE(go->GetComponent<engine::RectTransform>()->ContainsScreenPoint(middle));
  }
  const game::ButtonEntry* entry = Entry(list, play);
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->label, "PLAY");
  EXPECT_TRUE(entry->interactable);

  // A canvas group above that takes no presses; a hidden panel; an object kept across scenes.
  engine::GameObject* home = engine::GameObject::Find("Canvas/MainUICanvas");
  engine::CanvasGroup* group = home->GetComponent<engine::CanvasGroup>();
  if (!group) group = home->AddComponent<engine::CanvasGroup>();
  group->interactable = false;
  engine::GameObject::Find("Canvas/MainUICanvas/Maps")->SetActive(false);
  engine::GameObject* overlay = engine::GameObject::Create("Overlay");
  overlay->AddComponent<engine::RectTransform>();
  overlay->AddComponent<engine::Button>();
  engine::SceneManager::DontDestroyOnLoad(overlay);
  s.Step();
  list = game::ActiveButtons(s.ctx);
  ASSERT_NE(Entry(list, play), nullptr);
  EXPECT_FALSE(Entry(list, play)->interactable);
  EXPECT_EQ(Entry(list, "Canvas/MainUICanvas/Maps/Map_Default"), nullptr);
  EXPECT_EQ(Entry(list, "Overlay"), nullptr);
}

TEST(ButtonList, AFadingCanvasAndAPanelSlidOffTheScreenTakeNoPresses) {
  stage::Stage s;
  ASSERT_EQ(s.error(), "");
  s.Step();
  const std::string play = "Canvas/MainUICanvas/PlayButton", tab = "Canvas/GameUICanvas/Menu/TabCharacter",
                    power = "Canvas/GameUICanvas/PowerPanel/Background/Powers/Wind";
  engine::GameObject::Find(play)->GetComponent<engine::Button>()->Press();
  s.Step();
  std::vector<game::ButtonEntry> list = game::ActiveButtons(s.ctx);
  // The home screen fades out while the play interface fades in: neither takes a press yet.
  for (const std::string& path : {play, tab}) {
    SCOPED_TRACE(path);
    ASSERT_NE(Entry(list, path), nullptr);
    EXPECT_FALSE(Entry(list, path)->interactable);
  }
  s.Run(1);
  list = game::ActiveButtons(s.ctx);
  EXPECT_EQ(Entry(list, play), nullptr);
  ASSERT_NE(Entry(list, tab), nullptr);
  EXPECT_TRUE(Entry(list, tab)->interactable);
  // The closed power panel waits below the screen, active, its own flags and groups willing.
  const game::ButtonEntry* wind = Entry(list, power);
  ASSERT_NE(wind, nullptr);
  EXPECT_LT(wind->max.y, 0);
  EXPECT_TRUE(engine::GameObject::Find(power)->GetComponent<engine::Button>()->IsInteractable());
  EXPECT_FALSE(wind->interactable);
}

}  // namespace
