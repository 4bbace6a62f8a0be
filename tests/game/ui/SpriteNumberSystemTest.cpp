// The digit sprites of the play scene, as data/scenes/Ingame.json carries them.
#include <gtest/gtest.h>

#include <string>

#include "engine/application.h"
#include "engine/context.h"
#include "engine/json.h"
#include "engine/loader.h"
#include "engine/log.h"
#include "ui/RegisterUi.h"
#include "ui/SpriteNumberSystem.h"

namespace {

TEST(SpriteNumberSystem, ThePlaySceneHandsOutTheDigitNAtNAndNothingOutsideTheTable) {
  game::RegisterUi();
  engine::Log::Clear();
  engine::Context ctx;
  engine::Json scene, digits;
  std::string error;
  ASSERT_TRUE(engine::Loader::ReadJsonFile(engine::Application::dataPath() + "/scenes/Ingame.json", scene, error))
      << error;
  // Picks one object out of the scene, so the digit table is loaded without the rest of the play
  // scene. Objects with no name read as an empty one and are passed over.
  for (const auto& o : scene["objects"])
    if (o.value("name", "") == "SpriteNumberSystem") digits = o;
  engine::LoadResult r = engine::Loader::LoadScene(ctx, {{"objects", engine::Json::array({digits})}}, "Ingame.json");
  ASSERT_TRUE(r.ok()) << r.error;
  game::SpriteNumberSystem* numbers = game::SpriteNumberSystem::Instance();
  ASSERT_NE(numbers, nullptr);

  for (int n = 0; n <= 9; ++n) {
    engine::SpritePtr s = numbers->GetSprite(n);
    ASSERT_TRUE(s) << n;
    // Ties each number to its own picture: the sprite for 7 must come from time-bomb-digit-7, so a
    // shifted table fails.
    EXPECT_NE(s->source().find("time-bomb-digit-" + std::to_string(n)), std::string::npos) << s->source();
    EXPECT_EQ(s->rect().width, 6);  // the time bomb's display window
    EXPECT_EQ(s->rect().height, 5);
  }
  // Counted before the calls below, because each number outside the table writes a log line.
  EXPECT_EQ(engine::Log::Count(engine::LogLevel::Warning), 0u);
  // The nearest numbers beyond either end of the table.
  for (int n : {-1, 10}) {
    EXPECT_EQ(numbers->GetSprite(n), nullptr);
    EXPECT_TRUE(engine::Log::Contains("no sprite for the number " + std::to_string(n)));
  }
}

}  // namespace
