// The scene summary's button list on the shipped interface: what is shown and takes presses,
// what a canvas group switches off, and what is left out.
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

}  // namespace
