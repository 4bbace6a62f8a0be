// The interface's small behaviours and the translation lookups: DWAnimation's canned tweens,
// the double-tap guard, the screenshot's file name, and what a lookup answers when the table
// falls short.
#include <gtest/gtest.h>

#include "core/GameEvent.h"
#include "engine/context.h"
#include "engine/game_object.h"
#include "engine/json.h"
#include "engine/log.h"
#include "engine/prefs.h"
#include "engine/time.h"
#include "engine/transform.h"
#include "engine/tween/tween_system.h"
#include "engine/ui/button.h"
#include "ui/AntiSpamClick.h"
#include "ui/DWAnimation.h"
#include "ui/LanguageLocalizationData.h"
#include "ui/RegisterUi.h"
#include "ui/ScreenShotManager.h"

namespace {

class UiAnimationTest : public ::testing::Test {
 protected:
  UiAnimationTest() {
    game::RegisterUi();
    engine::Log::Clear();
    ctx = std::make_unique<engine::Context>(engine::ContextOptions{});
    engine::TweenSystem::Install(*ctx);
  }
  void Frames(int n, float dt = 0.02f) {
    for (int i = 0; i < n; ++i) ctx->Step(dt);
  }
  float ScaleX(engine::GameObject* go) const { return go->transform().localScale().x; }
  std::unique_ptr<engine::Context> ctx;
};

TEST_F(UiAnimationTest, ScaleThenLoopScalePopsInThenPulsesForGood) {
  engine::GameObject* go = ctx->CreateObject("Logo");
  go->transform().SetLocalScale({2, 2, 2});
  auto* anim = go->AddComponent<game::DWAnimation>();
  anim->dWAnimtionTypes = {game::DWAnimtionType::Scale, game::DWAnimtionType::LoopScale,
                           game::DWAnimtionType::MoveVerticalToCenter};
  go->transform().SetLocalPosition({5, 0, 0});
  Frames(1);
  EXPECT_LT(ScaleX(go), 0.5f);  // from nothing
  Frames(24);                   // 0.5 s: grown to 1.2 times its size
  EXPECT_NEAR(ScaleX(go), 2.4f, 0.05f);
  Frames(15);  // 0.3 s more: bounced back to its size
  EXPECT_NEAR(ScaleX(go), 2.0f, 0.05f);
  float low = 10, high = 0;
  Frames(5 + 25);  // the 0.1 s pause, and the first leg from the rest size to 1.1
  for (int i = 0; i < 400; ++i) {
    Frames(1);
    low = std::min(low, ScaleX(go));
    high = std::max(high, ScaleX(go));
  }
  EXPECT_NEAR(high, 1.1f, 0.02f);
  EXPECT_NEAR(low, 0.9f, 0.02f);
  EXPECT_FLOAT_EQ(go->transform().localPosition().x, 5.0f);  // the entry after the loop never plays
}

TEST_F(UiAnimationTest, TwoTapsWithinTheLockActOnce) {
  engine::GameObject* go = ctx->CreateObject("Button");
  auto* button = go->AddComponent<engine::Button>();
  go->AddComponent<game::AntiSpamClick>();
  int acted = 0;
  button->onClick.AddListener([&] { ++acted; });
  Frames(1);
  button->Press();
  Frames(15);  // 0.3 s
  button->Press();
  EXPECT_EQ(acted, 1);
  Frames(15);
  button->Press();
  EXPECT_EQ(acted, 2);
}

TEST_F(UiAnimationTest, ScreenshotNamesCarryTheDateAndAnHourWithoutALeadingZero) {
  std::tm t{};
  t.tm_year = 2024 - 1900;
  t.tm_mon = 2;
  t.tm_mday = 5;
  t.tm_hour = 9;
  t.tm_min = 7;
  t.tm_sec = 2;
  EXPECT_EQ(game::ScreenShotManager::FileName(t), "Screenshot_20240305_90702.png");
  t.tm_hour = 23;
  EXPECT_EQ(game::ScreenShotManager::FileName(t), "Screenshot_20240305_230702.png");
}

engine::Json Table() {
  return engine::Json::parse(R"({"translates": [
    {"ID": 1, "defaultText": "Play", "Lanaguage": {"English": "Play", "China": "开始", "France": "Jouer",
      "Japan": "プレイ", "Portuguese": "Jogar", "Spanish": "Jugar"}},
    {"ID": 2, "defaultText": "Play", "Lanaguage": {"English": "Second", "China": "二", "France": "Deux",
      "Japan": "二", "Portuguese": "Dois", "Spanish": "Dos"}},
    {"ID": 3, "defaultText": "Half", "Lanaguage": {"English": "Half", "France": "Moitié"}},
    {"ID": "four", "defaultText": "Bad", "Lanaguage": {"English": "Bad"}}
  ]})");
}

TEST_F(UiAnimationTest, LookupsFallBackToEnglishWhereTheTableFallsShort) {
  engine::GameObject* go = ctx->CreateObject("Localization");
  auto* data = go->AddComponent<game::LanguageLocalizationData>();
  data->languageTranslate = game::LanguageTranslate::Parse(Table(), "test table");
  EXPECT_TRUE(engine::Log::Contains("translates[3]"));                    // the malformed row, named
  EXPECT_TRUE(engine::Log::Contains("has no China, Japan, Portuguese"));  // the short row, named
  EXPECT_EQ(data->languageTranslate->translates.size(), 3u);

  struct Case {
    const char* language;  // stored "LanguageID"; nullptr: none stored
    const char* key;
    int id;  // looked up by id when not 0
    const char* expected;
  };
  const Case cases[] = {
      {nullptr, "Play", 0, "Play"},     // no language stored: English
      {"France", "Play", 0, "Jouer"},   // two rows of one text: the first answers
      {"France", nullptr, 2, "Jouer"},  // ... by id too
      {"Japan", "Half", 0, "Half"},     // no text in that language: English
      {"France", "Half", 0, "Moitié"},
      {"Klingon", "Play", 0, "Play"},                // a language outside the six: English
      {"Japan", "Not in table", 0, "Not in table"},  // no row: the text as authored
      {"Japan", nullptr, 99, "Missing Text"},        // no row with that id
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.language ? c.language : "(none)") + " " + (c.key ? c.key : std::to_string(c.id)));
    if (c.language)
      engine::PlayerPrefs::SetString("LanguageID", c.language);
    else
      engine::PlayerPrefs::DeleteKey("LanguageID");
    EXPECT_EQ(c.key ? data->GetText(std::string(c.key)) : data->GetText(c.id), c.expected);
  }
  EXPECT_TRUE(engine::Log::Contains("convert Not in table to language Japan"));
  EXPECT_TRUE(engine::Log::Contains("\"Klingon\" is not one of the six"));
}

TEST_F(UiAnimationTest, AMissingOrMalformedTableLeavesEveryTextInEnglish) {
  engine::GameObject* go = ctx->CreateObject("Localization");
  auto* data = go->AddComponent<game::LanguageLocalizationData>();
  data->languageTranslate = game::LanguageTranslate::Load(*ctx, "no/such/table.json");
  EXPECT_TRUE(engine::Log::Contains("every text stays in English"));
  engine::PlayerPrefs::SetString("LanguageID", "China");
  EXPECT_EQ(data->GetText(std::string("PLAY")), "PLAY");
  data->languageTranslate = game::LanguageTranslate::Parse(engine::Json::parse(R"([1, 2])"), "list.json");
  EXPECT_TRUE(engine::Log::Contains("list.json has no \"translates\" array"));
}

}  // namespace
