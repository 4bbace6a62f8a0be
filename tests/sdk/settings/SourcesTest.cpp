/*
 * Checks how settings text from a file and from a variable becomes key and value calls, and how
 * numbers and ranges are parsed. ReadSources handles the file before the variable and hands each
 * pair to a setter, so a later call can replace an earlier value. The setter adds its own
 * complaints to a list, and ReadSources puts the source's name in front of them. The tables
 * therefore compare both the exact sequence of calls and the exact wording of the problems.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "sdk/settings/problems.h"
#include "sdk/settings/sources.h"
#include "sdk/settings/values.h"

using sdk::settings::ParseInt;
using sdk::settings::ParseRange;
using sdk::settings::ReadSources;

namespace {

using Calls = std::vector<std::pair<std::string, std::string>>;
using Lines = std::vector<std::string>;

// One row: the two source texts and everything they must produce. The texts are borrowed pointers,
// so a string built at run time has to outlive its row.
struct SourcesCase {
  const char* name;
  const char* file;
  const char* variable;
  Calls calls;  // what reached the key setter, in order
  Lines problems;
};

}  // namespace

// What reaches a stand-in's key setter, in which order, and how every problem is worded and
// attributed to its source.
TEST(SettingsSources, FileThenVariable) {
  const SourcesCase cases[] = {
      {"blank sources", " \n\t", "", {}, {}},
      {"the variable comes after the file, so its value is the one left",
       R"({"a": "1"})",
       "a=2",
       {{"a", "1"}, {"a", "2"}},
       {}},
      {"JSON values in the variable's form, keys in order",
       R"({"s": "x", "n": 40, "f": 2.5, "b": false, "r": [10, 20]})",
       "",
       {{"b", "false"}, {"f", "2.5"}, {"n", "40"}, {"r", "10-20"}, {"s", "x"}},
       {}},
      {"pairs trimmed, empty pairs skipped, only the first '=' splits",
       "",
       " a = 1 ,, b=x=y,",
       {{"a ", " 1"}, {"b", "x=y"}},
       {}},
      {"a pair without '=' is reported and the rest still read",
       "",
       "nonsense,a=1",
       {{"a", "1"}},
       {"RY_TEST: 'nonsense' is not key=value; it is ignored"}},
      {"a malformed file is ignored, the variable still read",
       "{a: 1",
       "a=2",
       {{"a", "2"}},
       {"test.json is not a JSON object; it is ignored"}},
      {"a file that is not an object", "[1, 2]", "", {}, {"test.json is not a JSON object; it is ignored"}},
      {"the setter's problems name their source",
       R"({"bad": "q", "colour": "red"})",
       "bad= z ",
       {{"bad", "q"}, {"colour", "red"}, {"bad", " z"}},
       {"test.json: 'bad' = 'q' is not good; the default is kept", "test.json: unknown key 'colour' is ignored",
        "RY_TEST: 'bad' = 'z' is not good; the default is kept"}},
  };
  // Balanced brackets make this valid JSON, so depth is the only ground for refusing it. At 30,000
  // levels a recursive walk could exhaust the stack, hence the limit has to apply beforehand.
  const std::string deep = std::string(30000, '[') + std::string(30000, ']');
  const std::string deepFile = R"({"fill": )" + deep + R"(, "a": "1"})";
  // Has more opening brackets than the 16 levels allowed, so a depth count that ignored quotes
  // would refuse it.
  const std::string bracketsInText = R"({"a": "[[[[[[[[[[[[[[[[[[[[[[[[[[[["})";
  // These rows are apart from the first table because they point into the two strings above, which
  // stay unchanged until the test ends.
  const SourcesCase nested[] = {
      {"30,000 nested arrays are refused before any walk",
       deepFile.c_str(),
       "a=2",
       {{"a", "2"}},
       {"test.json is nested more than 16 levels deep; it is ignored"}},
      {"brackets inside a text are not nesting",
       bracketsInText.c_str(),
       "",
       {{"a", "[[[[[[[[[[[[[[[[[[[[[[[[[[[["}},
       {}},
  };
  std::vector<SourcesCase> all(std::begin(cases), std::end(cases));
  all.insert(all.end(), std::begin(nested), std::end(nested));
  for (const SourcesCase& c : all) {
    SCOPED_TRACE(c.name);
    Calls calls;
    Lines problems;
    ReadSources(
        "test.json", c.file, "RY_TEST", c.variable,
        [&calls](const std::string& key, const std::string& value, Lines& p) {
          // Recorded before trimming, because the expected calls show what ReadSources really
          // passes: ' a = 1 ' loses its outer spaces, then splits into 'a ' and ' 1'.
          calls.emplace_back(key, value);
          // Trimming is left to the setter. With 'bad= z ' the value arrives as ' z' and is
          // reported as 'z'.
          const std::string k = sdk::settings::Trim(key);
          if (k == "bad") p.push_back(sdk::settings::BadValue(k, sdk::settings::Trim(value), "good"));
          if (k == "colour") p.push_back(sdk::settings::UnknownKey(k));
        },
        problems);
    EXPECT_EQ(calls, c.calls);
    EXPECT_EQ(problems, c.problems);
  }
}

// Ten thousand unknown keys give ten warnings and a count, not ten thousand lines.
TEST(SettingsSources, ManyProblemsAreCounted) {
  std::string file = "{";
  // The separator goes before each entry except the first, giving {"k0": 1, "k1": 1 and so on
  // without a trailing comma.
  for (int i = 0; i < 10000; ++i) file += std::string(i ? ", " : "") + "\"k" + std::to_string(i) + "\": 1";
  file += "}";
  Lines problems;
  ReadSources(
      "test.json", file, "RY_TEST", "",
      [](const std::string& key, const std::string&, Lines& p) { p.push_back(sdk::settings::UnknownKey(key)); },
      problems);
  // Ten problems are kept word for word and the eleventh line stands for the rest: 10000 - 10 =
  // 9990.
  ASSERT_EQ(problems.size(), 11u);
  EXPECT_EQ(problems.front(), "test.json: unknown key 'k0' is ignored");
  EXPECT_EQ(problems.back(), "... and 9990 more problems like these");
}

TEST(SettingsValues, NumbersAndRanges) {
  struct Case {
    const char* text;
    bool ok;
    int min, max;
  };
  // A single number fills both ends, spaces around either number are accepted, and equal ends form
  // a valid range. Both limits are inclusive, so 60000 passes and 60001 does not; the twenty-digit
  // number is too large even for 64 bits.
  const Case cases[] = {
      {"7", true, 7, 7},   {" 5 - 9 ", true, 5, 9}, {"0-60000", true, 0, 60000},
      {"4-4", true, 4, 4}, {"9-1", false, 0, 0},    {"-5", false, 0, 0},
      {"5-", false, 0, 0}, {"1-2-3", false, 0, 0},  {"60001", false, 0, 0},
      {"", false, 0, 0},   {"12abc", false, 0, 0},  {"99999999999999999999", false, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // -1 lies outside the allowed 0 to 60000, so an accepted value cannot be mistaken for an
    // untouched output.
    int lo = -1, hi = -1;
    EXPECT_EQ(ParseRange(c.text, 0, 60000, lo, hi), c.ok);
    EXPECT_EQ(lo, c.ok ? c.min : -1);  // a refused value leaves both outputs alone
    EXPECT_EQ(hi, c.ok ? c.max : -1);
  }
  int n = -1;
  EXPECT_TRUE(ParseInt(" -3 ", -5, 5, n));
  EXPECT_EQ(n, -3);
  // 6 is above the limit of 5, and n must still hold the -3 from the successful call before it.
  EXPECT_FALSE(ParseInt("6", -5, 5, n));
  EXPECT_EQ(n, -3);
}
