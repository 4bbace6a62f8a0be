// The popups on the game's own canvas template and translation table: the first-run language
// and age questions, the age countdown, the rating timer, the settings popup, and every
// localised text of the canvas in all six languages.
#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <set>

#include "CanvasTestSupport.h"
#include "engine/prefs.h"
#include "engine/ui/fonts.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "storage/RuntimeStorageData.h"
#include "ui/AutoRate.h"
#include "ui/LanguageLocalization.h"
#include "ui/LanguageLocalizationData.h"
#include "ui/PopupBorn.h"
#include "ui/PopupLanguage.h"
#include "ui/PopupRate.h"
#include "ui/PopupSetting.h"

namespace ui_test {
namespace {

using engine::PlayerPrefs;
using game::Popup;

class PopupTest : public CanvasTest {
 protected:
  std::string TextAt(const std::string& path) const {
    engine::GameObject* go = Find(path);
    auto* t = go ? go->GetComponent<engine::Text>() : nullptr;
    return t ? t->text : "<no text at " + path + ">";
  }
  std::vector<engine::GameObject*> LanguageRows() const {
    std::vector<engine::GameObject*> rows;
    for (engine::Transform* t : Find("Popups/Language/Panel/Rows")->transform().children())
      rows.push_back(&t->gameObject());
    return rows;
  }
  void PressRow(std::size_t i) { LanguageRows().at(i)->GetComponent<engine::Button>()->Press(); }
  void Seconds(float s, float dt = 0.05f) { Frames(static_cast<int>(std::lround(s / dt)), dt); }
  void RatingCycle(const std::string& button);
};

TEST_F(PopupTest, FirstRunAsksTheLanguageThenTheAgeAndStoresTheAnswers) {
  Load();
  // The game manager's start opens the popup through this link.
  game::CoreLinks::Get().ShowPopup(Popup::Language);
  game::CoreLinks::Get().ShowPopup(Popup::Language);  // twice changes nothing
  Settle();
  ASSERT_TRUE(Shown("Popups/Language"));
  EXPECT_EQ(LanguageRows().size(), 6u);
  EXPECT_FALSE(Shown("Popups/Language/Panel/Select"));
  EXPECT_EQ(TextAt("MainUICanvas/PlayButton/Label"), "PLAY");

  PressRow(3);  // 日本語, before any confirm
  EXPECT_EQ(PlayerPrefs::GetString("LanguageID"), "Japan");
  EXPECT_EQ(PlayerPrefs::GetInt("Language"), 1);
  EXPECT_EQ(TextAt("MainUICanvas/PlayButton/Label"), "プレイ");
  EXPECT_EQ(TextAt("MainUICanvas/MapTitle"), "マップを選ぶ");
  EXPECT_TRUE(Shown("Popups/Language/Panel/Select"));
  EXPECT_TRUE(LanguageRows()[3]->transform().Find("select")->gameObject().activeSelf());
  EXPECT_FALSE(LanguageRows()[0]->transform().Find("select")->gameObject().activeSelf());

  Click("Popups/Language/Panel/Select");
  EXPECT_FALSE(Shown("Popups/Language"));
  EXPECT_EQ(cm->popup, Popup::None);
  cm->ShowPopup(Popup::Language);  // a second showing makes no second set of rows
  EXPECT_EQ(LanguageRows().size(), 6u);
  cm->HidePopup(Popup::Language);
  Find("Popups/Language")->GetComponent<game::PopupLanguage>()->Hide();

  cm->ShowPopup(Popup::Born);
  Settle();
  EXPECT_EQ(TextAt("Popups/Born/Panel/Value/Text"), "18");
  Click("Popups/Born/Panel/Plus");
  Click("Popups/Born/Panel/Plus");
  Click("Popups/Born/Panel/Minus");
  EXPECT_EQ(TextAt("Popups/Born/Panel/Value/Text"), "19");
  EXPECT_EQ(TextAt("Popups/Born/Panel/Title"), "何歳ですか？");
  Click("Popups/Born/Panel/Confirm");
  EXPECT_FALSE(Shown("Popups/Born"));
  EXPECT_EQ(PlayerPrefs::GetInt("Year of Birth"), 19);
  EXPECT_EQ(PlayerPrefs::GetInt("Born"), 1);
  EXPECT_EQ(PlayerPrefs::GetInt("Language"), 0);  // the next start asks the language once more
}

TEST_F(PopupTest, TheAgeCountdownStopsWhileHiddenAndConfirmsEighteenAtTheEnd) {
  Load();
  cm->ShowPopup(Popup::Born);
  Seconds(4.9f);
  EXPECT_EQ(TextAt("Popups/Born/Panel/Countdown"), "Closes in 10 s");
  cm->Setting();  // hides the age popup
  EXPECT_FALSE(Shown("Popups/Born"));
  EXPECT_TRUE(Shown("Popups/Setting"));
  Seconds(30);
  EXPECT_FALSE(PlayerPrefs::HasKey("Year of Birth"));
  cm->ShowBorn();
  Seconds(8.6f);  // 13.5 s shown in all
  EXPECT_TRUE(Shown("Popups/Born"));
  EXPECT_FALSE(PlayerPrefs::HasKey("Year of Birth"));
  Seconds(1);
  EXPECT_FALSE(Shown("Popups/Born"));
  EXPECT_EQ(PlayerPrefs::GetInt("Year of Birth", -1), 18);
  EXPECT_EQ(cm->popup, Popup::None);
}

// Closing brings it back 490 to 600 s of play later; the rating button `button` stops it.
void PopupTest::RatingCycle(const std::string& button) {
  Load();
  Seconds(489, 0.25f);
  EXPECT_FALSE(Shown("Popups/Rate"));
  Seconds(2, 0.25f);
  ASSERT_TRUE(Shown("Popups/Rate"));
  Click("Popups/Rate/Panel/Close");
  EXPECT_FALSE(Shown("Popups/Rate"));
  // The canvas manager's timer and the scene's AutoRate both count from the close.
  auto* autoRate = cm->gameObject().GetComponent<game::AutoRate>();
  ASSERT_NE(autoRate, nullptr);
  const float next = std::min(cm->TimeAfterShowRate, autoRate->TimeAfterShow);
  EXPECT_GE(next, 490.0f);
  EXPECT_LE(next, 600.0f);
  Seconds(next - 1, 0.25f);
  EXPECT_FALSE(Shown("Popups/Rate"));
  Seconds(2, 0.25f);
  ASSERT_TRUE(Shown("Popups/Rate"));
  Click("Popups/Rate/Panel/" + button);
  EXPECT_FALSE(Shown("Popups/Rate"));
  EXPECT_EQ(PlayerPrefs::GetInt("Rate"), 1);
  Seconds(700, 0.25f);
  EXPECT_FALSE(Shown("Popups/Rate"));
}

TEST_F(PopupTest, DecliningToRateStopsTheRatingPopup) {
  RatingCycle("NoThanks");
  EXPECT_EQ(engine::Application::lastOpenedURL().find("market://"), std::string::npos);
}

TEST_F(PopupTest, RatingOpensTheStoreAndStopsTheRatingPopup) {
  RatingCycle("RateNow");
  EXPECT_EQ(engine::Application::lastOpenedURL(), "market://details?id=" + engine::Application::identifier());
}

// The canvas's AutoRate on its own (the canvas manager's timer is put out of reach, which the
// shipped data does not do): first at 490 s, back 490 to 600 s after the close however long the
// popup stayed up, and stopped by a rating given in this session.
TEST_F(PopupTest, TheCanvasAutoRateAsksOnItsTimerAndStopsOnARating) {
  Load();
  auto* autoRate = cm->gameObject().GetComponent<game::AutoRate>();
  ASSERT_NE(autoRate, nullptr);
  cm->TimeAfterShowRate = 1e9f;
  Seconds(489, 0.25f);
  EXPECT_FALSE(Shown("Popups/Rate"));
  Seconds(2, 0.25f);
  ASSERT_TRUE(Shown("Popups/Rate"));
  Seconds(300, 0.25f);
  Click("Popups/Rate/Panel/Close");
  const float next = autoRate->TimeAfterShow;
  EXPECT_GE(next, 490.0f);
  EXPECT_LE(next, 600.0f);
  Seconds(next - 1, 0.25f);
  EXPECT_FALSE(Shown("Popups/Rate"));
  Seconds(2, 0.25f);
  ASSERT_TRUE(Shown("Popups/Rate"));
  Click("Popups/Rate/Panel/NoThanks");
  Seconds(1300, 0.25f);
  EXPECT_FALSE(Shown("Popups/Rate"));
}

TEST_F(PopupTest, SettingsArrowsReachEveryLanguageAndTheVolumeAndMusicPersist) {
  Load();
  cm->Setting();
  Settle();
  EXPECT_EQ(TextAt("Popups/Setting/Panel/LanguageRow/Name"), "English");
  std::set<std::string> reached;
  for (int i = 0; i < 6; ++i) {
    Click("Popups/Setting/Panel/LanguageRow/Next");
    reached.insert(PlayerPrefs::GetString("LanguageID"));
  }
  EXPECT_EQ(reached.size(), 6u);
  EXPECT_EQ(PlayerPrefs::GetString("LanguageID"), "English");  // wrapped round
  Click("Popups/Setting/Panel/LanguageRow/Previous");
  EXPECT_EQ(PlayerPrefs::GetString("LanguageID"), "Spanish");
  EXPECT_EQ(TextAt("Popups/Setting/Panel/LanguageRow/Name"), "Español");
  EXPECT_EQ(TextAt("Popups/Setting/Panel/Title"), "Ajustes");

  auto* slider = Find("Popups/Setting/Panel/VolumeRow/Volume")->GetComponent<engine::Slider>();
  EXPECT_FLOAT_EQ(slider->value(), 1.0f);
  slider->SetValue(0.25f);
  EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("VolumeNormal"), 0.25f);

  game::RuntimeStorageData::ReadData();
  const bool before = game::RuntimeStorageData::Sound->isSound;
  Click("Popups/Setting/Panel/MusicRow/Switch");
  EXPECT_EQ(TextAt("Popups/Setting/Panel/MusicRow/Switch/Text"), before ? "No" : "Sí");
  game::RuntimeStorageData::ReadData();  // from the file
  EXPECT_EQ(game::RuntimeStorageData::Sound->isSound, !before);
  Frames(30);  // the guard's lock is over
  Click("Popups/Setting/Panel/MusicRow/Switch");
  game::RuntimeStorageData::ReadData();
  EXPECT_EQ(game::RuntimeStorageData::Sound->isSound, before);

  Click("Popups/Setting/Panel/Close");
  EXPECT_FALSE(Shown("Popups/Setting"));
  cm->Setting();  // shown again: the stored values
  EXPECT_FLOAT_EQ(slider->value(), 0.25f);
}

TEST_F(PopupTest, ADisabledTextKeepsItsWordingUntilTheNextChange) {
  Load();
  auto language = [&](int step) { Find("Popups/Setting")->GetComponent<game::PopupSetting>()->SelectLanguage(step); };
  cm->Setting();
  language(1);  // China
  EXPECT_EQ(TextAt("MainUICanvas/MapTitle"), "选择地图");
  Find("MainUICanvas/MapTitle")->SetActive(false);
  language(1);  // France
  Find("MainUICanvas/MapTitle")->SetActive(true);
  EXPECT_EQ(TextAt("MainUICanvas/MapTitle"), "选择地图");
  language(1);  // Japan
  EXPECT_EQ(TextAt("MainUICanvas/MapTitle"), "マップを選ぶ");
}

// Every text the canvas localises, the catalogue labels and the names the popups show, in
// every language: a row, no missing glyph, and room enough at the reference size.
TEST_F(PopupTest, EveryLocalisedTextHasAFittingTranslationInAllSixLanguages) {
  if (!engine::Fonts::Available()) GTEST_SKIP() << "no interface fonts on this machine";
  Load();
  auto* data = game::LanguageLocalizationData::Instance();
  ASSERT_TRUE(data && data->languageTranslate);
  std::map<std::string, const game::Lanaguage*> rows;
  for (const game::Translate& row : data->languageTranslate->translates) rows.emplace(row.defaultText, &row.Lanaguage);

  struct Case {
    std::string key;
    engine::Text* text;  // where it is shown (its rectangle and style)
  };
  std::vector<Case> cases;
  std::function<void(engine::Transform&)> walk = [&](engine::Transform& t) {
    engine::GameObject& go = t.gameObject();
    if (go.GetComponent<game::LanguageLocalization>())
      if (auto* text = go.GetComponent<engine::Text>()) cases.push_back({text->text, text});
    for (engine::Transform* c : t.children()) walk(*c);
  };
  walk(cm->transform());
  ASSERT_GT(cases.size(), 40u);
  engine::GameObject* itemTemplate = cm->itemTemplate.Get();
  auto* itemLabel = itemTemplate->transform().Find("Label")->gameObject().GetComponent<engine::Text>();
  for (const game::ItemDescription& entry : cm->data->itemDescriptions)
    cases.push_back({game::ItemUI::Label(entry.name), itemLabel});
  for (const char* tab : {"Character", "Explosives", "Firearrms", "Stabbing"})
    cases.push_back({tab, cm->tabText.Get()});
  engine::Text* countdown = Find("Popups/Born/Panel/Countdown")->GetComponent<engine::Text>();
  cases.push_back({"Closes in {0} s", countdown});
  engine::Text* music = Find("Popups/Setting/Panel/MusicRow/Switch/Text")->GetComponent<engine::Text>();
  for (const char* k : {"On", "Off"}) cases.push_back({k, music});
  engine::Text* name = Find("Popups/Setting/Panel/LanguageRow/Name")->GetComponent<engine::Text>();
  for (const char* k : game::kLanguageNames) cases.push_back({k, name});

  for (const Case& c : cases) {
    auto row = rows.find(c.key);
    if (row == rows.end()) {
      ADD_FAILURE() << "no translation row for \"" << c.key << "\"";
      continue;
    }
    for (const char* language : game::kLanguageNames) {
      std::string shown = game::LanguageLocalizationData::GetTextIntoIDictionary(*row->second, language);
      if (std::size_t at = shown.find("{0}"); at != std::string::npos) shown.replace(at, 3, "15");
      SCOPED_TRACE(c.key + " in " + language + ": " + shown);
      EXPECT_FALSE(shown.empty());
      EXPECT_EQ(engine::Fonts::MissingGlyphs(shown), "");
      const std::string authored = c.text->text;
      c.text->text = shown;
      c.text->Rebuild(1.0f);
      const engine::Rect box = c.text->rectTransform()->rect();
      EXPECT_LE(c.text->renderedSize().x, box.width + 0.5f);
      EXPECT_LE(c.text->renderedSize().y, box.height + 0.5f);
      c.text->text = authored;
    }
  }
}

}  // namespace
}  // namespace ui_test
