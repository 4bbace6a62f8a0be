// The saves popup words its status line and its rows in the player's language, on the shipped
// game canvas and translation table, and words them again when the language changes.
#include <gtest/gtest.h>

#include "common/temp_dir.h"
#include "core/GameEvent.h"
#include "engine/prefs.h"
#include "engine/ui/text.h"
#include "game/tools/ToolStage.h"
#include "yards/YardSystem.h"

namespace {

class SavesStage : public tools_test::ToolStage {
 public:
  bool Touch(const std::string& end) { return ToolStage::Touch(end, 0.2f); }
  std::string Shows(const std::string& path) {
    engine::GameObject* go = Find("Canvas/GameUICanvas/SavesPopup/Panel/" + path);
    auto* t = go ? go->GetComponent<engine::Text>() : nullptr;
    return t ? t->text : "<none>";
  }
  static void Speak(const char* language) {
    engine::PlayerPrefs::SetString("LanguageID", language);
    game::GameEvent::OnChangeLanguageMethod();
  }
};

TEST(YardsLanguage, StatusAndRowsFollowTheLanguage) {
  testing_support::TempDir dir;
  SavesStage s;
  game::YardSystem* yards = game::YardSystem::Instance();
  ASSERT_NE(yards, nullptr);
  yards->UseFolder(dir.str());
  SavesStage::Speak("Japan");
  ASSERT_TRUE(s.Touch("TopRight/SavesButton"));
  ASSERT_TRUE(s.Touch("Panel/SaveNew"));
  s.Run(0.3f);
  EXPECT_EQ(s.Shows("Status"), "「Yard 1」を保存しました") << "the name goes into the translated sentence";
  EXPECT_NE(s.Shows("Slots/Slot0/Info").find("オブジェクト"), std::string::npos) << s.Shows("Slots/Slot0/Info");
  EXPECT_EQ(s.Shows("Slots/Slot0/Info").rfind("草原", 0), 0u) << "the map as the home screen calls it";

  // A showing status, the rows and an open question change with the language, name kept.
  ASSERT_TRUE(s.Touch("Slot0/Delete"));
  EXPECT_EQ(s.Shows("Confirm/Question"), "「Yard 1」を削除しますか？元に戻せません。");
  struct Case {
    const char* language;
    const char* status;
    const char* question;
  };
  for (const Case& c :
       {Case{"France", "« Yard 1 » enregistré", "Supprimer « Yard 1 » ? Il ne pourra pas être récupéré."},
        Case{"English", "Saved \"Yard 1\"", "Delete \"Yard 1\"? It cannot be brought back."}}) {
    SavesStage::Speak(c.language);
    EXPECT_EQ(s.Shows("Status"), c.status) << c.language;
    EXPECT_EQ(s.Shows("Confirm/Question"), c.question) << c.language;
  }
  EXPECT_NE(s.Shows("Slots/Slot0/Info").find(" objects"), std::string::npos) << s.Shows("Slots/Slot0/Info");
  EXPECT_EQ(s.Shows("Slots/Slot0/Info").rfind("Meadow", 0), 0u) << s.Shows("Slots/Slot0/Info");
  EXPECT_EQ(tools_test::ToolStage::Errors(), "");
}

}  // namespace
