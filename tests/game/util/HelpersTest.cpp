/*
 * Runs the game's small helpers for text, enums, colours, object trees, vectors, logging and dates
 * through inputs with known answers, and drives the rotation and vibration components on a live
 * engine context. Most of the helpers are static calls, so their tests need only compare results.
 * Where a helper reports through the log, the test reads that shared log, which the fixture
 * empties before each test. The vibration plug-in is shared as well, so its calls are measured as
 * a difference from a count taken beforehand.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/Enums.h"
#include "core/RegisterCore.h"
#include "engine/context.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "sdk/vibration/vibrator.h"
#include "util/AndroidVibrator.h"
#include "util/ColorExtensions.h"
#include "util/LogSystem.h"
#include "util/PrimitiveExtensions.h"
#include "util/RegisterUtil.h"
#include "util/SmartRotation.h"
#include "util/StaticTimerHelper.h"
#include "util/StaticVariable.h"
#include "util/VectorExtensions.h"

namespace {

using game::StaticVariable;

class HelpersTest : public ::testing::Test {
 protected:
  HelpersTest() {
    game::RegisterCore();
    game::RegisterUtil();
    engine::Log::Clear();
  }
  // Members are built before the constructor's body runs, so the context already exists when the
  // types are registered, and anything logged while it was built is cleared.
  engine::Context ctx;
};

TEST_F(HelpersTest, AddSpaceBeforeUppercase) {
  // A space goes before each capital except a leading one. Digits neither get nor cause a space,
  // so AK47 becomes A K47 and Ice9sword stays whole.
  const std::pair<const char*, const char*> cases[] = {
      {"TimeBomb", "Time Bomb"},   {"AK47", "A K47"},          {"AR15", "A R15"}, {"Katarina", "Katarina"}, {"", ""},
      {"lowerCase", "lower Case"}, {"Ice9sword", "Ice9sword"}, {"ABC", "A B C"},
  };
  for (auto [in, out] : cases) EXPECT_EQ(StaticVariable::AddSpaceBeforeUppercase(in), out) << in;
}

TEST_F(HelpersTest, ToEnumMatchesNamesWithoutRegardToCase) {
  using game::GameMap;
  // The fallback passed in is Autumn, so an unknown name such as Moon gives Autumn, while spaces
  // around a known name are ignored.
  const std::pair<const char*, GameMap> cases[] = {
      {"default", GameMap::Default}, {"SPACE", GameMap::Space}, {"Autumn", GameMap::Autumn},
      {"", GameMap::Autumn},         {"Moon", GameMap::Autumn}, {" game ", GameMap::Game},
  };
  for (auto [text, expected] : cases)
    EXPECT_EQ(StaticVariable::ToEnum(text, GameMap::Autumn), expected) << '"' << text << '"';
}

TEST_F(HelpersTest, ToColorParsesHtmlHexAndFallsBackToWhite) {
  struct Case {
    const char* hex;
    engine::Color expected;
    bool error;
  };
  // Six digits are opaque, and eight carry alpha last: 80 is 128, so alpha is 128 / 255. In the
  // short forms each digit is doubled, so the final 8 of 0F08 becomes 88, which is 136. A leading
  // # or a length of five is an error and gives white.
  const Case cases[] = {
      {"FF0000", {1, 0, 0, 1}, false}, {"00ff0080", {0, 1, 0, 128 / 255.0f}, false},
      {"00F", {0, 0, 1, 1}, false},    {"0F08", {0, 1, 0, 136 / 255.0f}, false},
      {"zz", {1, 1, 1, 1}, true},      {"", {1, 1, 1, 1}, true},
      {"#FF0000", {1, 1, 1, 1}, true}, {"12345", {1, 1, 1, 1}, true},
  };
  for (const Case& c : cases) {
    // Emptied for each case, so that an error line left by an earlier one cannot answer for this
    // one.
    engine::Log::Clear();
    engine::Color got = StaticVariable::toColor(c.hex);
    EXPECT_NEAR(got.r, c.expected.r, 1e-6f) << c.hex;
    EXPECT_NEAR(got.g, c.expected.g, 1e-6f) << c.hex;
    EXPECT_NEAR(got.b, c.expected.b, 1e-6f) << c.hex;
    EXPECT_NEAR(got.a, c.expected.a, 1e-6f) << c.hex;
    EXPECT_EQ(engine::Log::Contains(std::string("Invalid hexadecimal color value: ") + c.hex), c.error) << c.hex;
  }
}

TEST_F(HelpersTest, ChildLookupsByNameAndPath) {
  engine::GameObject* root = engine::GameObject::Create("Root");
  engine::GameObject* body = engine::GameObject::Create("body-1", &root->transform());
  engine::GameObject* arm = engine::GameObject::Create("Arm", &body->transform());
  engine::GameObject* point = engine::GameObject::Create("point", &arm->transform());
  EXPECT_EQ(StaticVariable::FindChildByParent(root, "body-1"), &body->transform());
  EXPECT_EQ(StaticVariable::FindChildByParent(root, "Body-1"), nullptr);  // exact, with case
  EXPECT_EQ(StaticVariable::FindChildByParent(root, "Arm"), nullptr);     // direct children only
  EXPECT_EQ(StaticVariable::FindChildByParent(static_cast<engine::GameObject*>(nullptr), "x"), nullptr);
  EXPECT_EQ(StaticVariable::FindChildByRecursion(&root->transform(), "point"), &point->transform());
  // A path need not start at the root: Arm is a grandchild, and Arm/point is matched beneath
  // body-1.
  EXPECT_EQ(StaticVariable::FindChildByRecursion(&root->transform(), "Arm/point"), &point->transform());
  EXPECT_EQ(StaticVariable::FindChildByRecursion(&root->transform(), "tool"), nullptr);
  EXPECT_EQ(StaticVariable::FindChildByRecursion(nullptr, "point"), nullptr);

  body->SetActive(false);
  EXPECT_FALSE(StaticVariable::IsActive(&arm->transform()));  // a parent is off
  EXPECT_TRUE(StaticVariable::IsActive(&root->transform()));
  EXPECT_FALSE(StaticVariable::IsActive(nullptr));
  // Only body-1 was switched off, so switching it back on is enough to make everything below it
  // active again.
  StaticVariable::SetActive(&body->transform(), true);
  EXPECT_TRUE(StaticVariable::IsActive(&point->transform()));
}

TEST_F(HelpersTest, VectorColourAndIntegerHelpers) {
  using game::VectorExtensions;
  // The larger of the two axis distances, here max(3, 4), not the straight line of 5 or the sum of
  // 7.
  EXPECT_EQ(VectorExtensions::BoxDistance({0, 0}, {3, -4}), 4);
  EXPECT_EQ(VectorExtensions::WithY(engine::Vec3{1, 2, 3}, 9), (engine::Vec3{1, 9, 3}));
  EXPECT_EQ(VectorExtensions::AddX(engine::Vec3{1, 2, 3}, 2), (engine::Vec3{3, 2, 3}));
  game::Quaternion turned = VectorExtensions::WithZ(game::Quaternion::Euler(0, 180, 30), 75);
  engine::Vec3 e = turned.eulerAngles();
  EXPECT_NEAR(e.y, 180, 1e-3);
  EXPECT_NEAR(e.z, 75, 1e-3);
  EXPECT_NEAR(VectorExtensions::WithY(game::Quaternion::Euler(0, 0, 30), 180).eulerAngles().z, 30, 1e-3);
  EXPECT_EQ(game::ColorExtensions::WithAlpha({0.1f, 0.2f, 0.3f, 1}, 0.5f), (engine::Color{0.1f, 0.2f, 0.3f, 0.5f}));

  // The second number is how many trailing digits become zero. The cut goes toward zero, so -1234
  // gives -1200 and not -1300. Ten to the 12th does not fit an int, yet that many digits must
  // still give 0.
  const std::tuple<int, int, int> floors[] = {
      {1234, 2, 1200}, {-1234, 2, -1200}, {99, 2, 0}, {1234, 0, 1234}, {7, 12, 0}};
  for (auto [v, d, r] : floors) EXPECT_EQ(game::PrimitiveExtensions::FloorTo(v, d), r) << v << " " << d;
}

TEST_F(HelpersTest, LogSystemWrapsLinesInColourMarkup) {
  game::LogSystem::LogSuccess("saved");
  game::LogSystem::LogError(42);
  game::LogSystem::LogWarning("slow");
  auto entries = engine::Log::Entries();
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[0].text, "<color=green>saved</color>");
  EXPECT_EQ(entries[1].text, "<color=red>42</color>");
  EXPECT_EQ(entries[2].text, "<color=yellow>slow</color>");
  // Errors and warnings are logged at Info as well; only the colour tells them apart.
  for (auto& e : entries) EXPECT_EQ(e.level, engine::LogLevel::Info);
  game::LogSystem::ShowCallerInfo("here", "Member", "file.cpp", 7);
  EXPECT_TRUE(engine::Log::Contains("source line number: 7"));
}

TEST_F(HelpersTest, SmartRotationSpinsOnlyWhileActive) {
  auto* spin = engine::GameObject::Create("Saw")->AddComponent<game::SmartRotation>();
  ctx.RunFrames(50, 0.02f);
  EXPECT_FLOAT_EQ(spin->transform().localRotation(), 0);
  spin->Init();
  ctx.RunFrames(50, 0.02f);  // one second at the default speed
  EXPECT_NEAR(spin->transform().rotation(), 270, 1e-2);
}

TEST_F(HelpersTest, VibratorReachesThePlatformPlugin) {
  // One instance serves every caller in the process, so earlier tests may already have raised its
  // call count.
  auto plugin = sdk::vibration::Vibrator::Shared();
  int before = plugin->calls();
  auto* v = engine::GameObject::Create("Vibrator")->AddComponent<game::AndroidVibrator>();
  v->VibrateForGivenDuration(200);
  EXPECT_TRUE(plugin->vibrating());
  v->StopVibrate();
  EXPECT_FALSE(plugin->vibrating());
  v->CustomVibrate({0, 50, 20, 50});
  EXPECT_EQ(plugin->lastPattern(), (std::vector<std::int64_t>{0, 50, 20, 50}));
  EXPECT_EQ(plugin->calls(), before + 3);
}

TEST_F(HelpersTest, VibratorWithoutItsPluginClassDoesNothing) {
  engine::GameObject* go = engine::GameObject::Create("Vibrator");
  // The object is off while the component is added, so the component looks for its plug-in only at
  // SetActive(true), by which time the wrong class name is in place.
  go->SetActive(false);
  auto* v = go->AddComponent<game::AndroidVibrator>();
  v->pluginClassName = "no.such.Plugin";
  go->SetActive(true);
  EXPECT_TRUE(engine::Log::Contains("The vibration plug-in class no.such.Plugin was not found"));
  int before = sdk::vibration::Vibrator::Shared()->calls();
  v->VibrateForGivenDuration(100);
  EXPECT_EQ(sdk::vibration::Vibrator::Shared()->calls(), before);
}

TEST_F(HelpersTest, CalendarConversions) {
  // Each pair is checked in both directions. The dates sit on the awkward edges: the epoch itself,
  // the day after the leap day of 2000, and a leap day. The second before the epoch must give -1,
  // where a division that truncates toward zero would land on the wrong day.
  const std::pair<game::DateTime, std::int64_t> cases[] = {
      {{1970, 1, 1, 0, 0, 0}, 0},
      {{2000, 3, 1, 12, 30, 15}, 951913815},
      {{1969, 12, 31, 23, 59, 59}, -1},
      {{2024, 2, 29, 0, 0, 0}, 1709164800},
  };
  for (auto& [date, seconds] : cases) {
    EXPECT_EQ(date.SecondsSinceEpoch(), seconds);
    EXPECT_EQ(game::DateTime::FromSecondsSinceEpoch(seconds), date);
  }
  EXPECT_EQ(StaticVariable::ConvertDateTimeToDayOfWeek(2024, 2, 29), game::DayOfWeek::Thursday);
  EXPECT_EQ(StaticVariable::ConvertMonthIntToString(12), "Dec");
  EXPECT_EQ(StaticVariable::ConvertMonthIntToString("3"), "Mar");
  EXPECT_EQ(StaticVariable::ConvertMonthIntToString(13), "");

  game::DateTime midnightPlus = game::StaticTimerHelper::ConvertSecondToDateTime(3661);
  EXPECT_EQ(midnightPlus.hour, 1);
  EXPECT_EQ(midnightPlus.minute, 1);
  EXPECT_EQ(midnightPlus.second, 1);
  int inDay = game::StaticTimerHelper::CurrentSecondInDay();
  EXPECT_GE(inDay, 0);
  EXPECT_LT(inDay, 86400);
  // Only the difference is checked, since the day number itself depends on the clock.
  EXPECT_EQ(game::StaticTimerHelper::CurrenTimeAddDay(2) - game::StaticTimerHelper::CurrenTimeInDay(), 2);
}

}  // namespace
