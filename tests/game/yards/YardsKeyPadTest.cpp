// A player with no keyboard renames a save slot with the saves popup's letter pad, by touches
// on the shipped game canvas; the popup's close button stays in reach over the pad.
#include <gtest/gtest.h>

#include "common/temp_dir.h"
#include "engine/ui/text.h"
#include "game/tools/ToolStage.h"
#include "yards/YardFormat.h"
#include "yards/YardSystem.h"

namespace {

class PadStage : public tools_test::ToolStage {
 public:
  bool Touch(const std::string& end) { return ToolStage::Touch(end, 0.1f); }
  bool Shown(const std::string& path) {
    engine::GameObject* go = Find("Canvas/GameUICanvas/SavesPopup/Panel/" + path);
    return go && go->activeInHierarchy();
  }
};

TEST(YardsKeyPad, TouchesOnThePadRenameTheSlot) {
  testing_support::TempDir dir;
  PadStage s;
  game::YardSystem* yards = game::YardSystem::Instance();
  ASSERT_NE(yards, nullptr);
  yards->UseFolder(dir.str());
  const std::string file = yards->Save("Old");
  ASSERT_FALSE(file.empty());
  ASSERT_TRUE(s.Touch("TopRight/SavesButton"));
  EXPECT_FALSE(s.Shown("Keys"));
  ASSERT_TRUE(s.Touch("Slot0/Rename"));
  ASSERT_TRUE(s.Shown("Keys")) << "the pad comes with the rename";
  // "Old" taken back to "O", then "k 2" typed: a lower-case letter after the case key, a space.
  for (const char* key : {"Keys/Back", "Keys/Back", "Keys/Case", "Keys/KeyK", "Keys/Space", "Keys/Key2"})
    ASSERT_TRUE(s.Touch(key)) << key;
  EXPECT_EQ(s.Find("Canvas/GameUICanvas/SavesPopup/Panel/Keys/Name")->GetComponent<engine::Text>()->text, "Ok 2_");
  ASSERT_TRUE(s.Touch("Keys/OK"));
  EXPECT_FALSE(s.Shown("Keys"));
  EXPECT_EQ(game::ReadYardFile(file).yard["name"], "Ok 2");

  // Renamed again and left: the popup's close button takes the pad away with it, the name stays.
  ASSERT_TRUE(s.Touch("Slot0/Rename"));
  ASSERT_TRUE(s.Touch("Keys/KeyX"));
  ASSERT_TRUE(s.Touch("SavesPopup/Panel/Close"));
  EXPECT_FALSE(s.Find("Canvas/GameUICanvas/SavesPopup")->activeSelf());
  ASSERT_TRUE(s.Touch("TopRight/SavesButton"));
  EXPECT_FALSE(s.Shown("Keys"));
  EXPECT_EQ(game::ReadYardFile(file).yard["name"], "Ok 2");
  EXPECT_EQ(tools_test::ToolStage::Errors(), "");
}

}  // namespace
