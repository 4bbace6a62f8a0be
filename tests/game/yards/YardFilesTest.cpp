// The save slots' folder: a file this build cannot use is listed as unreadable with its reason
// and left exactly as it was, whatever the player does with the other slots.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "Registration.h"
#include "common/as_user.h"
#include "common/temp_dir.h"
#include "yards/YardFormat.h"
#include "yards/YardSlots.h"

namespace {

std::string Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

constexpr const char* kGood =
    R"({"format": 1, "name": "Good", "date": "2026-12-24 20:00", "map": "Space", "objects": [{"kind": "Pistol", "position": [1, 2]}], "tools": []})";

TEST(YardFiles, UnreadableFilesAreListedWithTheirReasonAndLeftUntouched) {
  struct Case {
    const char* file;
    std::string text;
    const char* reason;
  } cases[] = {
      {"cut.json", std::string(kGood).substr(0, 40), "damaged (not JSON)"},
      {"list.json", "[1, 2]", "not a yard"},
      {"newer.json", R"({"format": 2, "map": "Default", "objects": []})", "newer than this game reads"},
      {"unnumbered.json", R"({"map": "Default", "objects": []})", "no format number"},
      {"kind.json", R"({"format": 1, "map": "Default", "objects": [{"kind": "Flamethrower", "position": [0, 0]}]})",
       "'Flamethrower', which this game does not have"},
      {"map.json", R"({"format": 1, "map": "Moon", "objects": []})", "map this game does not have"},
      {"tool.json",
       R"({"format": 1, "map": "Default", "objects": [], "tools": [{"type": "Glue", "object": 0, "body": "", "free": [0, 0], "anchor": [0, 0], "length": 1}]})",
       "'Glue', which this game does not have"},
      {"body.json",
       R"({"format": 1, "map": "Default", "objects": [{"kind": "Pistol", "position": [0, 0], "bodies": [{"path": ""}]}]})",
       "malformed body"},
      // Every recursive walk of it (writing the slot is one) would overflow the stack.
      {"deep.json",
       R"({"format": 1, "map": "Default", "objects": [], "extra": )" + std::string(100000, '[') +
           std::string(100000, ']') + "}",
       "nested more than 32 levels deep"},
      // A field of the wrong type is a reason too, never a failure half way through a load.
      {"armed.json",
       R"({"format": 1, "map": "Default", "objects": [{"kind": "LandMine", "position": [0, 0], "armed": "yes"}]})",
       "object 1 is malformed"},
      {"part.json",
       R"({"format": 1, "map": "Default", "objects": [{"kind": "Character", "position": [0, 0], "parts": [{"path": "head", "hp": 10, "state": "Strong", "dps": "hot"}]}]})",
       "malformed body part"},
      {"stuck.json",
       R"({"format": 1, "map": "Default", "objects": [{"kind": "Aquila", "position": [0, 0], "stuck": {"object": 0, "part": "head", "position": [0, 0], "rotation": 0}}]})",
       "stuck in an object the file does not have"},
  };
  app::RegisterAll();  // the kinds, maps and tools this build has
  testing_support::TempDir dir;
  for (const Case& c : cases) dir.Write(c.file, c.text);
  dir.Write("good.json", kGood);

  std::vector<game::YardSlot> slots = game::ListYards(dir.str());
  ASSERT_EQ(slots.size(), std::size(cases) + 1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const std::string path = (dir.path() / c.file).string();
    auto it = std::find_if(slots.begin(), slots.end(), [&](const game::YardSlot& s) { return s.file == path; });
    ASSERT_NE(it, slots.end());
    EXPECT_FALSE(it->readable);
    EXPECT_NE(it->reason.find(c.reason), std::string::npos) << it->reason;
    // Neither a rename nor an export nor an import rewrites or copies it.
    std::string error, made;
    EXPECT_FALSE(game::RenameYardSlot(path, "mine", error));
    EXPECT_FALSE(game::ExportYardSlot(path, (dir.path() / "out" / c.file).string(), error));
    EXPECT_FALSE(game::ImportYardFile(dir.str(), path, made, error));
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    EXPECT_EQ(Read(path), c.text);
  }
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "out"));
  EXPECT_EQ(game::ListYards(dir.str()).size(), std::size(cases) + 1) << "no import made a slot";

  // The readable one: listed with its name and map, renamed, exported and imported.
  const std::string good = (dir.path() / "good.json").string();
  auto it = std::find_if(slots.begin(), slots.end(), [&](const game::YardSlot& s) { return s.file == good; });
  ASSERT_NE(it, slots.end());
  EXPECT_TRUE(it->readable);
  EXPECT_EQ(it->name, "Good");
  EXPECT_EQ(it->map, "Space");
  EXPECT_EQ(it->objects, 1u);
  std::string error, made;
  ASSERT_TRUE(game::RenameYardSlot(good, "Renamed", error)) << error;
  const std::string shared = (dir.path() / "shared" / "yard.json").string();
  ASSERT_TRUE(game::ExportYardSlot(good, shared, error)) << error;
  ASSERT_TRUE(game::ImportYardFile(dir.str(), shared, made, error)) << error;
  const game::YardRead copy = game::ReadYardFile(made);
  ASSERT_TRUE(copy.ok) << copy.reason;
  EXPECT_EQ(copy.yard["name"], "Renamed");
  EXPECT_EQ(copy.yard["objects"], game::ReadYardFile(good).yard["objects"]);
  ASSERT_TRUE(game::DeleteYardSlot(made, error)) << error;
  EXPECT_FALSE(std::filesystem::exists(made));
}

// A yards folder the player cannot search, as after running the game once with sudo: nothing
// is listed, saving and importing fail with the folder's name, and the game goes on.
TEST(YardFiles, AFolderThatCannotBeSearchedFailsEachActionWithAReason) {
  app::RegisterAll();
  testing_support::TempDir dir;
  const std::string source = dir.Write("shared.json", kGood);
  const std::string folder = (dir.path() / "yards").string();
  dir.Write("yards/old.json", kGood);
  ::chmod(dir.str().c_str(), 0755);
  ::chmod(source.c_str(), 0644);
  ::chmod(folder.c_str(), 0);
  const int result = testing_support::RunAsOrdinaryUser([&] {
    if (!game::ListYards(folder).empty()) return 11;
    if (engine::Log::Count(engine::LogLevel::Warning) != 1 || !engine::Log::Contains(folder)) return 12;
    std::string file, error;
    if (game::SaveYardSlot(folder, engine::Json::object({{"map", "Default"}, {"objects", engine::Json::array()}}),
                           "New", file, error) ||
        error.find(folder) == std::string::npos)
      return 13;
    error.clear();
    if (game::ImportYardFile(folder, source, file, error) || error.find(folder) == std::string::npos) return 14;
    if (game::FreeJsonPath(folder, "old") != folder + "/old.json") return 15;
    return 0;
  });
  ::chmod(folder.c_str(), 0755);
  EXPECT_EQ(result, 0)
      << "-1 crashed, 9 threw, 10 no user to switch to, 11 listed, 12 not one warning, 13 saved, 14 imported, "
         "15 a name";
  EXPECT_EQ(game::ListYards(folder).size(), 1u);
}

// Anything may be dropped on the window or named by --open: only a regular file of a yard's
// size is read. A FIFO used to block the game, a device to fill its memory.
TEST(YardFiles, ADroppedFileThatIsNoYardFileIsRefusedWithoutReadingIt) {
  testing_support::TempDir dir;
  const std::string fifo = (dir.path() / "fifo.json").string();
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const std::string zero = (dir.path() / "zero.json").string();
  std::filesystem::create_symlink("/dev/zero", zero);
  const std::string big = dir.Write("big.json", std::string(17 << 20, ' '));
  for (const auto& [file, reason] :
       {std::pair{fifo, "not a file"}, {zero, "not a file"}, {big, "larger than 16 MiB"}}) {
    SCOPED_TRACE(file);
    std::string made, error;
    EXPECT_FALSE(game::ImportYardFile((dir.path() / "yards").string(), file, made, error));
    EXPECT_NE(error.find(reason), std::string::npos) << error;
  }
}

}  // namespace
