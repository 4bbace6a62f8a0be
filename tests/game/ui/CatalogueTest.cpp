// The catalogue asset and the catalogue button.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "CanvasTestSupport.h"
#include "core/Enums.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "ui/ItemDescriptionData.h"

using game::ItemDescriptionData;
using game::PoolName;
using game::WeaponType;
using ui_test::CanvasTest;

namespace {

// Matches the needle as a plain substring anywhere in an entry and keeps the log's order. An entry
// is taken once however often the needle occurs in it, so the size of the result is a number of
// log entries. The fixture clears the log before it builds the context, which keeps earlier tests
// out of the count.
std::vector<std::string> LogLinesWith(const std::string& needle) {
  std::vector<std::string> out;
  for (const auto& e : engine::Log::Entries())
    if (e.text.find(needle) != std::string::npos) out.push_back(e.text);
  return out;
}

// Keeps the catalogue's own order, so a comparison with an expected list checks the order as well
// as the content.
std::vector<std::string> Names(const ItemDescriptionData& data) {
  std::vector<std::string> out;
  for (const auto& e : data.itemDescriptions) out.push_back(game::PoolNameText(e.name));
  return out;
}

// The game's own asset lists every item that the catalogue offers (every pool kind but the
// effects and None), once, in the tab its kind belongs to, with a picture.
TEST_F(CanvasTest, TheGameAssetListsEveryOfferedItemInItsTab) {
  // The fixture has already written templates for the items of MadeItems; the Exists check leaves
  // those alone, so no name gets a second template from the other folder.
  for (int k = 1; k <= 31; ++k) {  // every kind has a template, so nothing is left out
    const std::string name = game::PoolNameText(static_cast<PoolName>(k));
    if (!ctx->templates().Exists(name)) dir.Write("templates/all/" + name + ".json", R"({"name": ")" + name + R"("})");
  }
  // The context was built before these files were written, so the templates have to be scanned
  // again before Load asks which entries have one.
  ctx->templates().Rescan();
  auto data = ItemDescriptionData::Load(*ctx, "ui/ItemDescriptionData.json");
  EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error), 0u);

  // An effect is absent from tabOf too and would fail there anyway; this set gives that case a
  // message of its own.
  const std::set<std::string> effects = {"BloodSprayShort",           "MuzzleFlashSpikyRed", "BulletExplosionRed",
                                         "BloodExplosionDirectional", "TorchFireRed",        "RocketExplosionRed",
                                         "ClusterExplosionRed",       "TorchIceBlue",        "IceBroker"};
  // Used in both directions: the loop over the entries catches an item that is unknown or in the
  // wrong tab, and the last loop catches one that is missing or listed twice. The figures are the
  // entries of type None.
  const std::map<std::string, WeaponType> tabOf = {{"Character", WeaponType::None},
                                                   {"Zombie", WeaponType::None},
                                                   {"Robot", WeaponType::None},
                                                   {"AK47", WeaponType::Gun},
                                                   {"Shotgun", WeaponType::Gun},
                                                   {"Pistol", WeaponType::Gun},
                                                   {"AR15", WeaponType::Gun},
                                                   {"Sniper", WeaponType::Gun},
                                                   {"Bow", WeaponType::Gun},
                                                   {"TimeBomb", WeaponType::Explosives},
                                                   {"MolotovCocktail", WeaponType::Explosives},
                                                   {"NuclearBomb", WeaponType::Explosives},
                                                   {"LandMine", WeaponType::Explosives},
                                                   {"Grenade", WeaponType::Explosives},
                                                   {"Axe", WeaponType::Melee},
                                                   {"Hammer", WeaponType::Melee},
                                                   {"IceSword", WeaponType::Melee},
                                                   {"Katarina", WeaponType::Melee},
                                                   {"Aquila", WeaponType::Melee},
                                                   {"Excalibur", WeaponType::Melee},
                                                   {"SpikeSaw", WeaponType::Melee},
                                                   {"Trident", WeaponType::Melee}};
  std::map<std::string, int> seen;
  for (const auto& e : data->itemDescriptions) {
    const std::string name = game::PoolNameText(e.name);
    ++seen[name];
    EXPECT_FALSE(effects.count(name)) << name << " is an effect, not an item";
    // Fatal, because tabOf.at on the next line would throw for a missing name; the icon is
    // asserted for the same reason before it is dereferenced.
    ASSERT_TRUE(tabOf.count(name)) << name;
    EXPECT_EQ(e.type, tabOf.at(name)) << name;
    ASSERT_TRUE(e.icon) << name;
    EXPECT_EQ(e.icon->rect().width, 128) << name;
    EXPECT_GT(e.scale, 0) << name;
  }
  // For a name that was never counted, seen[name] inserts 0, so a missing item fails as 0 and a
  // duplicate as 2.
  for (const auto& [name, type] : tabOf) EXPECT_EQ(seen[name], 1) << name;
}

TEST_F(CanvasTest, AnEntryWithoutATemplateStaysOutUntilItsTemplateExists) {
  auto data = ItemDescriptionData::Load(*ctx, "ui/ItemDescriptionData.json");
  // The asset's order, kept to what the test data can make.
  EXPECT_EQ(Names(*data), (std::vector<std::string>{"Character", "Zombie", "Grenade", "TimeBomb", "Pistol", "AK47",
                                                    "Axe", "Hammer", "Katarina"}));
  EXPECT_EQ(data->withoutTemplate().size(), 23u - 9u);  // the asset lists 23 items
  EXPECT_TRUE(engine::Log::Contains("Catalogue: 9 items; not yet made: Robot, "));

  // A template with nothing but a name is enough for the entry to be listed. The catalogue has to
  // be loaded again after the rescan, as the result of the first Load is a finished list.
  dir.Write("templates/items/Robot.json", R"({"name": "Robot"})");
  ctx->templates().Rescan();
  data = ItemDescriptionData::Load(*ctx, "ui/ItemDescriptionData.json");
  // Index 2 comes right after Character and Zombie: the new entry takes its place in the asset's
  // order and is not appended at the end.
  EXPECT_EQ(Names(*data)[2], "Robot");
}

// A bad entry costs that entry only; a bad file gives an empty catalogue. Each says where.
TEST_F(CanvasTest, BadCatalogueDataIsReportedAndLosesNothingElse) {
  // Axe gives no scale or rotation and Katarina no icon, and both are kept, so those fields are
  // optional. Every item named here has a template, so an entry can be lost only through its own
  // data.
  dir.Write("ui/bad.json", R"({"itemDescriptions": [
    {"name": "Axe", "type": "Melee", "icon": "icons/items/axe.png"},
    {"name": "Hammer", "type": "Melee", "icon": "icons/items/no-such-icon.png"},
    {"name": "Zombie", "type": "Sideways"},
    {"name": "Pistol", "type": "Gun", "colour": 3},
    {"type": "Gun"},
    {"name": "Katarina", "type": "Melee", "scale": 0.5, "rotation": 45}
  ]})");
  auto data = ItemDescriptionData::Load(*ctx, "ui/bad.json");
  EXPECT_EQ(Names(*data), (std::vector<std::string>{"Axe", "Katarina"}));
  // Indexes here count the kept entries: Katarina is entry 5 in the file but 1 in the list. The
  // messages checked below use the file's indexes, 1 to 4 for the rejected ones.
  EXPECT_FLOAT_EQ(data->itemDescriptions[1].rotation, 45);
  // Four rejected entries, four lines: a second report for one entry, or a summary line for this
  // load, would break the count.
  EXPECT_EQ(LogLinesWith("Catalogue: ").size(), 4u);
  EXPECT_TRUE(engine::Log::Contains("ui/bad.json: object 'itemDescriptions[1]', field 'icon': "));
  EXPECT_TRUE(engine::Log::Contains("itemDescriptions[2]', field 'type': unknown enumeration value 'Sideways'"));
  EXPECT_TRUE(engine::Log::Contains("itemDescriptions[3]', field 'colour': unknown field"));
  EXPECT_TRUE(engine::Log::Contains("itemDescriptions[4]': an entry needs the name of an item"));

  // Three ways for a whole file to fail: JSON cut off in the middle, valid JSON whose root is not
  // an object, and, for the empty text, a file that is never written. Load still has to return a
  // catalogue, since the result is dereferenced.
  for (const auto& [file, text] :
       std::vector<std::pair<std::string, std::string>>{{"ui/cut.json", R"({"itemDescriptions": [{"name": )"},
                                                        {"ui/flat.json", R"([1, 2])"},
                                                        {"ui/none.json", ""}}) {
    if (!text.empty()) dir.Write(file, text);
    // Cleared on each round so that the single error counted below belongs to this file.
    engine::Log::Clear();
    auto empty = ItemDescriptionData::Load(*ctx, file);
    EXPECT_TRUE(empty->itemDescriptions.empty()) << file;
    EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error), 1u) << file;
    EXPECT_TRUE(engine::Log::Contains(file)) << file;
  }
}

// Only capitals count, and digits get no space: in AK47 the A is first and stays bare, the K gets
// a space and 47 follows it directly, giving "A K47".
TEST(ItemLabel, ASpaceBeforeEveryCapitalButTheFirst) {
  const std::vector<std::pair<PoolName, std::string>> cases = {{PoolName::TimeBomb, "Time Bomb"},
                                                               {PoolName::AK47, "A K47"},
                                                               {PoolName::AR15, "A R15"},
                                                               {PoolName::Character, "Character"},
                                                               {PoolName::MolotovCocktail, "Molotov Cocktail"},
                                                               {PoolName::IceSword, "Ice Sword"},
                                                               {PoolName::SpikeSaw, "Spike Saw"}};
  for (const auto& [item, label] : cases) EXPECT_EQ(game::ItemUI::Label(item), label);
}

TEST_F(CanvasTest, ACatalogueButtonTakesItsEntryAndShowsItsHighlightOnlyForItsItem) {
  Load();
  ShowGameCanvas();
  // This tab lists the Melee entries. Of those only Axe, Hammer and Katarina have templates in the
  // test data, hence three buttons with Hammer at index 1.
  cm->TabSelect("Stabbing");
  auto buttons = Buttons();
  ASSERT_EQ(buttons.size(), 3u);
  game::ItemUI* hammer = buttons[1];
  EXPECT_EQ(hammer->gameObject().name(), "Hammer");
  EXPECT_EQ(hammer->itemId(), PoolName::Hammer);
  EXPECT_EQ(hammer->text->text, "Hammer");
  engine::Image* icon = hammer->icon.Get();
  ASSERT_TRUE(icon->sprite);
  EXPECT_EQ(icon->sprite->source(), "icons/items/hammer.png");
  EXPECT_EQ(icon->rectTransform()->sizeDelta(), (engine::Vec2{128, 128}));  // the sprite's own size
  // The entry's scale goes to the transform and leaves the size delta at 128, so the icon covers
  // 128 * 0.875 = 112 units within its parent.
  EXPECT_FLOAT_EQ(icon->transform().localScale().x, 0.875f);
  for (game::ItemUI* b : buttons) EXPECT_FALSE(b->select->activeSelf());

  // Calls the handler directly, while the later click on Axe goes through the Button component and
  // so checks the wiring too. The same button pointers are read after both clicks, which needs the
  // list to stay in place when an item is chosen.
  hammer->OnClick();
  EXPECT_EQ(spawner->GetItem(), PoolName::Hammer);
  EXPECT_EQ(gm->State, game::Gameplay::Spawn);
  EXPECT_EQ((std::vector<bool>{buttons[0]->select->activeSelf(), buttons[1]->select->activeSelf(),
                               buttons[2]->select->activeSelf()}),
            (std::vector<bool>{false, true, false}));
  Click("GameUICanvas/TabPanel/Items/Axe");
  EXPECT_EQ(spawner->GetItem(), PoolName::Axe);
  EXPECT_TRUE(buttons[0]->select->activeSelf());
  EXPECT_FALSE(buttons[1]->select->activeSelf());
}

}  // namespace
