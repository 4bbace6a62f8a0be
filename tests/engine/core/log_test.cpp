#include "engine/log.h"

#include <gtest/gtest.h>

#include <string>

#include "common/temp_dir.h"

namespace {

using engine::Log;

// Text from a corrupt file reaches the log through error messages: it must neither forge a
// line nor put raw bytes on the terminal, while real text in any language stays as it is.
TEST(Log, LinesArePrintableText) {
  const struct {
    std::string raw, shown;
  } cases[] = {
      {"plain text, with\ttabs", "plain text, with\ttabs"},
      {"Français, 日本語, 中文", "Français, 日本語, 中文"},
      {"two\nlines", "two\\x0alines"},
      {"forged\r[error] line", "forged\\x0d[error] line"},
      {std::string("nul\0byte", 8), "nul\\x00byte"},
      {"bell\x07 and del\x7f", "bell\\x07 and del\\x7f"},
      {"cut \xe6\x97", "cut \\xe6\\x97"},
      {"stray \xff\xfe", "stray \\xff\\xfe"},
      {"overlong \xc0\xaf", "overlong \\xc0\\xaf"},
      {"surrogate \xed\xa0\x80", "surrogate \\xed\\xa0\\x80"},
  };
  for (const auto& c : cases) {
    Log::Clear();
    Log::Info(c.raw);
    ASSERT_EQ(Log::Entries().size(), 1u);
    EXPECT_EQ(Log::Entries().front().text, c.shown) << c.shown;
  }
}

TEST(Log, AFileThatCannotBeOpenedIsReported) {
  testing_support::TempDir dir;
  EXPECT_FALSE(Log::SetFile(dir.str() + "/no/such/folder/log.txt"));
  EXPECT_TRUE(Log::SetFile(dir.str() + "/log.txt"));
  Log::Warning("kept");
  EXPECT_TRUE(Log::SetFile(""));
  EXPECT_EQ(dir.Read("log.txt"), "[warning] kept\n");
}

}  // namespace
