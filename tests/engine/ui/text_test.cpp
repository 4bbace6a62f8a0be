/*
 * Checks font lookup and how the text component wraps, shrinks and rasterises. The text tests put
 * a component under the scene's canvas, then either call Rebuild with scale 1 or step frames so
 * that the render layer draws it, and only then read its texture and measurements. Glyph widths
 * depend on the fonts, so many checks are bounds rather than exact values.
 */
#include "engine/ui/text.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "common/temp_dir.h"
#include "engine/ui/fonts.h"
#include "ui_fixture.h"

using namespace engine;
using ui_test::UiScene;

namespace {

// The fields are set without a rebuild, so a caller runs Rebuild or a frame before reading any
// result.
Text* MakeText(UiScene& s, const std::string& str, Vec2 box, float size = 40) {
  GameObject* o = GameObject::Create("T", &s.canvasObject->transform());
  auto* rt = o->AddComponent<RectTransform>();
  rt->SetSizeDelta(box);
  auto* t = o->AddComponent<Text>();
  t->text = str;
  t->fontSize = size;
  return t;
}

// The share of the bitmap's pixels with ink, 0..1.
float Ink(const Text& t) {
  if (!t.texture()) return 0;
  auto px = t.texture()->GetPixels32();
  std::size_t n = 0;
  // Alpha alone decides, and values of 64 or less out of 255 are left out, so faint edge pixels do
  // not count as ink.
  for (const Color32& c : px) n += c.a > 64;
  return static_cast<float>(n) / static_cast<float>(px.size());
}

TEST(Fonts, TheSystemFontsAreFoundAndAMissingOneIsNamed) {
  FontPaths paths;
  std::string error;
  ASSERT_TRUE(Fonts::Find(paths, error)) << error;
  EXPECT_TRUE(std::filesystem::exists(paths.latin));
  EXPECT_TRUE(std::filesystem::exists(paths.cjk));
  testing_support::TempDir empty;
  EXPECT_FALSE(Fonts::FindIn({empty.str()}, {empty.str()}, paths, error));
  EXPECT_NE(error.find("DejaVuSans.ttf"), std::string::npos);
  EXPECT_NE(error.find("fonts-dejavu-core"), std::string::npos);
  // The fallback alone missing is named too (a copy of the Latin font in a folder of its own).
  std::filesystem::copy_file(Fonts::Current().latin, empty.path() / "DejaVuSans.ttf");
  // The first list now leads to the Latin font while the second is empty, so the search fails on
  // the fallback alone.
  EXPECT_FALSE(Fonts::FindIn({empty.str()}, {}, paths, error));
  EXPECT_NE(error.find("DroidSansFallbackFull.ttf"), std::string::npos);
  EXPECT_NE(error.find("fonts-droid-fallback"), std::string::npos);
}

TEST(Texts, EveryInterfaceLanguageDrawsInItsScript) {
  UiScene s;
  // One sample per interface language; the Chinese and Japanese ones come from the fallback
  // font, whose full-width characters are about one font size wide each.
  struct Sample {
    const char* text;
    int fullWidthChars;
  };
  for (Sample sm : {Sample{"English", 0}, Sample{"中文", 2}, Sample{"Français", 0}, Sample{"日本語", 3},
                    Sample{"Português", 0}, Sample{"Español", 0}}) {
    Text* t = MakeText(s, sm.text, {600, 100});
    t->Rebuild(1.0f);
    ASSERT_TRUE(t->texture()) << sm.text;
    EXPECT_EQ(t->lineCount(), 1) << sm.text;
    EXPECT_GT(Ink(*t), 0.05f) << sm.text;
    if (sm.fullWidthChars > 0) {
      EXPECT_NEAR(t->renderedSize().x, 40.0f * sm.fullWidthChars, 6.0f) << sm.text;
    }
  }
}

TEST(Texts, LinesWrapAtTheBoxAndCjkBetweenCharacters) {
  UiScene s;
  Text* latin = MakeText(s, "one two three four five six", {200, 400}, 30);
  latin->Rebuild(1.0f);
  EXPECT_GE(latin->lineCount(), 3);
  EXPECT_LE(latin->renderedSize().x, 200.0f);
  // Thirteen characters of about 30 units each: a 130-unit box holds four to a line, which makes
  // four lines.
  Text* cjk = MakeText(s, "日本語のテキストを折り返す", {130, 400}, 30);  // no spaces at all
  cjk->Rebuild(1.0f);
  EXPECT_GE(cjk->lineCount(), 3);
  EXPECT_LE(cjk->renderedSize().x, 130.0f);
  Text* breaks = MakeText(s, "a\nb\n\nc", {500, 400}, 30);
  breaks->Rebuild(1.0f);
  // The empty line between b and c counts as a line of its own.
  EXPECT_EQ(breaks->lineCount(), 4);
  breaks->wrap = false;
  latin->wrap = false;
  latin->Rebuild(1.0f);
  EXPECT_EQ(latin->lineCount(), 1);
  EXPECT_GT(latin->renderedSize().x, 200.0f);  // overflows its box
}

TEST(Texts, AutoSizeShrinksUntilTheTextFits) {
  UiScene s;
  Text* t = MakeText(s, "Configurações de idioma e volume", {220, 60}, 48);
  t->autoSize = true;
  t->minFontSize = 8;
  t->Rebuild(1.0f);
  EXPECT_LT(t->renderedFontSize(), 48.0f);
  EXPECT_GE(t->renderedFontSize(), 8.0f);
  EXPECT_LE(t->renderedSize().x, 220.0f);
  EXPECT_LE(t->renderedSize().y, 60.0f);
  // The same object gets a shorter text: this rebuild must start again from fontSize, not from the
  // size it shrank to.
  t->text = "OK";
  t->Rebuild(1.0f);
  EXPECT_FLOAT_EQ(t->renderedFontSize(), 48.0f);  // fits at full size
}

TEST(Texts, TheBitmapIsRemadeOnlyWhenSomethingChangesAndFollowsTheScreen) {
  UiScene s(1280, 720);
  Text* t = MakeText(s, "Play", {300, 80}, 60);
  s.Frame();  // drawn through the render layer
  ASSERT_NE(t->texture(), nullptr);
  std::uint64_t first = t->texture()->id();
  EXPECT_NEAR(t->renderedFontSize(), 60.0f, 1.0f);  // canvas units
  s.Frame();
  EXPECT_EQ(t->texture()->id(), first);
  t->text = "Pause";
  s.Frame();
  EXPECT_NE(t->texture()->id(), first);
  // Rasterised at the screen's scale: 60 canvas units are 40 pixels on this screen.
  int h720 = t->texture()->height();
  s.render.SetScreenSize(1920, 1080);
  s.Frame();
  // Only the screen changed: 60 units go from 40 to 60 pixels, 1.5 times as many, and the 1.3
  // bound leaves room for rounding.
  EXPECT_GT(t->texture()->height(), h720 * 1.3f);
  t->text.clear();
  s.Frame();
  EXPECT_EQ(t->texture(), nullptr);
}

TEST(Texts, MalformedTextDrawsWithoutHarm) {
  UiScene s;
  // 0xff and 0xfe never occur in UTF-8, and 0xe6 0x97 is a three-byte character cut short. The
  // explicit length of 12 covers every byte.
  Text* t = MakeText(s, std::string("ok \xff\xfe bad \xe6\x97", 12), {400, 100});
  t->Rebuild(1.0f);
  EXPECT_TRUE(t->texture());
  EXPECT_EQ(t->lineCount(), 1);
}

}  // namespace
