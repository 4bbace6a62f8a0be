#pragma once
// A fresh context with the silent audio device, the core and audio registered, and the
// sound and music managers as the scenes carry them (data/audio/).
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "audio/RegisterAudio.h"
#include "core/RegisterCore.h"
#include "engine/application.h"
#include "engine/audio/audio_system.h"
#include "engine/context.h"
#include "engine/json.h"
#include "engine/loader.h"
#include "engine/log.h"
#include "engine/tween/tween_system.h"

namespace audio_test {

class AudioTest : public ::testing::Test {
 protected:
  AudioTest() {
    game::RegisterCore();
    game::RegisterAudio();
    engine::Log::Clear();
    engine::AudioMixerSettings s;
    s.limiterLookaheadSeconds = 0;
    audio = &engine::AudioSystem::Install(ctx, engine::AudioBackend::Silent, s);
    engine::TweenSystem::Install(ctx);
  }

  // Builds the object of data/audio/<name>.json in the world; `edit` may change its JSON first.
  template <class Edit>
  engine::GameObject* LoadObject(const std::string& name, Edit edit) {
    engine::Json obj;
    std::string error;
    EXPECT_TRUE(engine::Loader::ReadJsonFile(engine::Application::dataPath() + "/audio/" + name + ".json", obj, error))
        << error;
    edit(obj);
    engine::Json doc = {{"objects", engine::Json::array({obj})}};
    engine::LoadResult r = engine::Loader::LoadScene(ctx, doc, name + ".json");
    EXPECT_TRUE(r.ok()) << r.error;
    return r.ok() ? r.roots.front() : nullptr;
  }
  engine::GameObject* LoadObject(const std::string& name) {
    return LoadObject(name, [](engine::Json&) {});
  }

  engine::AudioMixer& mixer() { return audio->mixer(); }
  // Clip names started since the last call.
  std::vector<std::string> Started() {
    std::vector<std::string> names;
    for (auto& e : mixer().PlayLog()) names.push_back(e.clip);
    mixer().ClearPlayLog();
    return names;
  }
  void Run(float seconds, float dt = 0.02f) {
    int frames = static_cast<int>(std::lround(seconds / dt));
    ctx.RunFrames(frames, dt);
  }

  engine::Context ctx;
  engine::AudioSystem* audio = nullptr;
};

}  // namespace audio_test
