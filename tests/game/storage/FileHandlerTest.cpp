/*
 * Checks the helpers that cut plain text, turn records into JSON and back, and keep both in files
 * under the application's data folder. The Item record and its two conversion functions stand in
 * for a game record in the JSON and file tests. Tests that touch the disk run in a fixture that
 * points the data path at a fresh temporary folder, so bare file names resolve there.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "StorageTestSupport.h"
#include "engine/application.h"
#include "storage/FileHandler.h"
#include "storage/JsonHelper.h"
#include "storage/StaticJsonHelper.h"
#include "storage/StorageError.h"

namespace game {
namespace {

struct Item {
  std::string name;
  int count = 0;
  friend bool operator==(const Item&, const Item&) = default;
};
// An ordered_json keeps keys in insertion order, so name comes before count; the exact text
// comparisons below depend on it.
void to_json(nlohmann::ordered_json& j, const Item& i) { j = {{"name", i.name}, {"count", i.count}}; }
// at() throws on an absent key and get_to() on a value of the wrong kind, so a partial or mistyped
// Item raises an exception instead of keeping defaults.
void from_json(const nlohmann::ordered_json& j, Item& i) {
  j.at("name").get_to(i.name);
  j.at("count").get_to(i.count);
}

struct BetweenCase {
  std::string text, first, last, expected;
};

TEST(FileHandler, BetweenStripsWhiteSpaceAndQuotesThenCuts) {
  // White space and quotes go first, even inside values: the first text becomes {a:1,b:2}, and the
  // cut from "a:" to the next "," leaves 1. A marker that is not found gives an empty text.
  const std::vector<BetweenCase> cases = {
      {"{\"a\": 1, \"b\": 2}", "a:", ",", "1"},
      {"  \"name\" :\t\"Ragdoll Yard\"\r\n,", "name:", ",", "RagdollYard"},
      {"<x>first</x><x>second</x>", "<x>", "</x>", "first"},
      {"[start]", "[", "]", "start"},
      {"ab", "a", "b", ""},
      // The end is looked for after the start, not before it.
      {"b...a[1]b", "a", "b", "[1]"},
      {"no start here", "<", ">", ""},
      {"start< but no end", "<", ">", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(FileHandler::Between(c.text, c.first, c.last), c.expected) << c.text;
}

TEST(FileHandler, GetDictPairsThePieces) {
  using Dict = std::map<std::string, std::string>;
  // The parentheses around Dict{...} keep the commas inside the braces from splitting the macro's
  // arguments.
  EXPECT_EQ(FileHandler::GetDict("a:1,b:2"), (Dict{{"a", "1"}, {"b", "2"}}));
  EXPECT_EQ(FileHandler::GetDict("a::1,,b:2,"), (Dict{{"a", "1"}, {"b", "2"}})) << "empty pieces dropped";
  EXPECT_EQ(FileHandler::GetDict("a:1,a:3"), (Dict{{"a", "3"}})) << "a later pair replaces";
  EXPECT_EQ(FileHandler::GetDict("a:1,b"), (Dict{{"a", "1"}})) << "a key without a value is dropped";
  EXPECT_TRUE(FileHandler::GetDict("").empty());
}

TEST(JsonHelper, ListsTravelUnderData) {
  const std::vector<Item> items = {{"rope", 2}, {"wood", 5}};
  const std::string json = JsonHelper::ToJson(items);
  EXPECT_EQ(json, R"({"Data":[{"name":"rope","count":2},{"name":"wood","count":5}]})");
  EXPECT_EQ(JsonHelper::FromJson<Item>(json), items);
  EXPECT_EQ(JsonHelper::FromJson<Item>(JsonHelper::ToJson(items, true)), items);
  EXPECT_NE(JsonHelper::ToJson(items, true).find("\n    \"Data\""), std::string::npos) << "indented by four";
  // An object without the Data key gives an empty list, not an exception.
  EXPECT_TRUE(JsonHelper::FromJson<Item>("{}").empty());
  EXPECT_EQ(JsonHelper::getJson<Item>(R"({"name":"steel","count":1})"), (Item{"steel", 1}));
  EXPECT_EQ(JsonHelper::getJson<int>("7"), 7);
  EXPECT_EQ(JsonHelper::getJsonArray<int>("[1,2,3]"), (std::vector<int>{1, 2, 3}));
  EXPECT_THROW(JsonHelper::getJsonArray<int>("[1,2"), nlohmann::json::exception);
  // The text parses, but from_json meets a number where name must be a string, and that exception
  // passes through to the caller.
  EXPECT_THROW(JsonHelper::getJson<Item>(R"({"name":3})"), nlohmann::json::exception);
}

TEST(StaticJsonHelper, ReadsThroughTheArrayKeyAndDropsTheWordError) {
  EXPECT_EQ(StaticJsonHelper::getJsonArray<Item>(R"([{"name":"a","count":1}])"), (std::vector<Item>{{"a", 1}}));
  // The word is cut out of string values too, and the spaces on both sides of it stay, hence two
  // in a row.
  EXPECT_EQ(StaticJsonHelper::getJson<Item>(R"({"name":"no error here","count":4})"), (Item{"no  here", 4}));
  // Cutting the middle word from err+error+or joins the ends into a new "error", which is not
  // searched again.
  EXPECT_EQ(StaticJsonHelper::getJson<std::string>(R"("errerroror")"), "error") << "one pass, left to right";
  EXPECT_THROW(StaticJsonHelper::getJson<int>("{"), nlohmann::json::exception);
}

class FileHandlerFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    // The data path is shared static state, so the old value is kept here and put back in TearDown
    // for the tests that follow.
    previous_ = engine::Application::dataPath();
    folder_ = storage_test::MakeTempFolder("ry-data");
    engine::Application::SetDataPath(folder_);
  }
  void TearDown() override {
    engine::Application::SetDataPath(previous_);
    std::filesystem::remove_all(folder_);
  }
  std::string previous_, folder_;
};

TEST_F(FileHandlerFiles, SavesAndReadsRecordsAndLists) {
  EXPECT_EQ(FileHandler::GetPath("x.json"), folder_ + "/x.json");
  EXPECT_FALSE(FileHandler::Exists(FileHandler::GetPath("one.json")));
  EXPECT_EQ(FileHandler::ReadFile(FileHandler::GetPath("one.json")), "");
  EXPECT_EQ(FileHandler::ReadFromJSON<Item>("one.json"), Item{}) << "no file gives the default";
  EXPECT_TRUE(FileHandler::ReadListFromJSON<Item>("list.json").empty());

  FileHandler::SaveToJSON(Item{"bow", 3}, "one.json");
  EXPECT_EQ(FileHandler::ReadFile(FileHandler::GetPath("one.json")), R"({"name":"bow","count":3})");
  EXPECT_EQ(FileHandler::ReadFromJSON<Item>("one.json"), (Item{"bow", 3}));

  const std::vector<Item> list = {{"a", 1}, {"b", 2}};
  FileHandler::SaveToJSON(list, "list.json");
  EXPECT_TRUE(engine::Log::Contains(folder_ + "/list.json"));
  EXPECT_EQ(FileHandler::ReadListFromJSON<Item>("list.json"), list);

  // SaveFile replaces the whole file, so the two items saved above are gone and the list reads as
  // empty.
  FileHandler::SaveFile("{}", "list.json");
  EXPECT_TRUE(FileHandler::ReadListFromJSON<Item>("list.json").empty());
  // A file that exists but does not parse throws, while an absent file gives the default record.
  FileHandler::SaveFile("{nope", "one.json");
  EXPECT_THROW(FileHandler::ReadFromJSON<Item>("one.json"), nlohmann::json::exception);
}

TEST_F(FileHandlerFiles, AFailedWriteReachesTheCaller) {
  // WriteFile takes a full path and then the text; SaveFile takes the text and then a name inside
  // the data folder. Both fail here because the folder "missing" does not exist.
  EXPECT_THROW(FileHandler::WriteFile(folder_ + "/missing/x", "text"), StorageError);
  EXPECT_THROW(FileHandler::SaveFile("text", "missing/x"), StorageError);
}

}  // namespace
}  // namespace game
