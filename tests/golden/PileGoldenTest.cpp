// The physics pile's golden: the shared pile stepped 300 times at 0.02 s through the engine
// ends bit for bit where it ended when physics_pile.golden was written. RY_REFRESH_GOLDENS=1
// writes the new hash instead (README.md here).
#include <gtest/gtest.h>

#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "engine/context.h"
#include "engine/physics/physics_system.h"
#include "stage/Scenarios.h"

namespace {

const std::string kGolden = std::string(RY_SOURCE_DIR) + "/tests/golden/physics_pile.golden";

std::string PileHash() {
  engine::Context ctx;
  engine::InstallPhysics(ctx);
  auto bodies = scenarios::BuildPile(ctx);
  ctx.RunFrames(300, 0.02f);
  char hex[17];
  std::snprintf(hex, sizeof hex, "%016" PRIx64, scenarios::HashBodies(bodies));
  return hex;
}

TEST(Golden, ThePhysicsPileEndsWhereItDidWhenItsGoldenWasWritten) {
  const std::string hash = PileHash();
  const char* refresh = std::getenv("RY_REFRESH_GOLDENS");
  if (refresh && *refresh && std::string(refresh) != "0") {
    std::ofstream(kGolden, std::ios::trunc) << hash << "\n";
    std::printf("refreshed %s: %s\n", kGolden.c_str(), hash.c_str());
    return;
  }
  std::ifstream in(kGolden);
  std::string expected;
  ASSERT_TRUE(in >> expected) << "no golden at " << kGolden;
  EXPECT_EQ(hash, expected) << "the pile ends elsewhere; if the change is meant, refresh (tests/golden/README.md)";
}

}  // namespace
