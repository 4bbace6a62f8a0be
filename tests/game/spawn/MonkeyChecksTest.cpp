// The rules the seeded monkey checks after every frame, on the shipped play field: they hold
// while figures are placed and handed back, and each one trips when its fault is made by hand.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "MonkeyChecks.h"
#include "engine/game_object.h"
#include "engine/physics/rigidbody2d.h"
#include "objects/ObjectCore.h"
#include "spawn/PoolManager.h"
#include "spawn/SpawnSystem.h"
#include "stage/Stage.h"

namespace {

std::string Kinds(const std::vector<app::MonkeyFault>& faults) {
  std::string out;
  for (const auto& f : faults) out += f.kind + "; ";
  return out;
}

TEST(MonkeyChecks, HoldWhileFiguresComeAndGoAndEachTripsOnItsFault) {
  struct Case {
    const char* fault;  // the kind the check reports
    std::function<void(stage::Stage&, game::ObjectCore&)> make;
  };
  const Case cases[] = {
      {"", [](stage::Stage&, game::ObjectCore&) {}},
      {"pool gone Character", [](stage::Stage& s, game::ObjectCore& f) { s.ctx.DestroyNow(&f.gameObject()); }},
      {"figure count", [](stage::Stage& s, game::ObjectCore&) { ++s.Get<game::SpawnSystem>()->NumberOfCharacter; }},
      {"spawner list", [](stage::Stage&, game::ObjectCore& f) { f.gameObject().SetActive(false); }},
      {"pool Character",
       [](stage::Stage& s, game::ObjectCore&) { s.Get<game::PoolManager>()->PlusPool(game::PoolName::Character); }},
      {"body out",
       [](stage::Stage&, game::ObjectCore& f) {
         f.gameObject().GetComponentInChildren<engine::Rigidbody2D>()->SetPosition({2e5f, 0});
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fault);
    stage::Stage s(stage::FieldOptions());
    ASSERT_EQ(s.error(), "");
    s.Step();
    game::ObjectCore* kept = s.Spawn(game::PoolName::Character, {-2, s.FloorTop() + 1.3f});
    game::ObjectCore* gone = s.Spawn(game::PoolName::Character, {2, s.FloorTop() + 1.3f});
    ASSERT_TRUE(kept && gone);
    gone->RemoveObject();  // one figure handed back as the remove tool does: one copy idle
    s.Run(0.5f);
    ASSERT_EQ(Kinds(app::CheckInvariants(s.ctx)), "") << "the rules hold in play";
    c.make(s, *kept);
    const std::string found = Kinds(app::CheckInvariants(s.ctx));
    if (*c.fault == 0)
      EXPECT_EQ(found, "");
    else
      EXPECT_NE(found.find(std::string(c.fault) + ";"), std::string::npos) << found;
  }
}

}  // namespace
