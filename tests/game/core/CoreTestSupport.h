#pragma once
// A fresh engine context with the core registered, empty links to the other subsystems and a
// clean log, for the core's tests.
#include <gtest/gtest.h>

#include <string>

#include "Registration.h"
#include "common/temp_dir.h"
#include "core/CoreLinks.h"
#include "core/RegisterCore.h"
#include "engine/context.h"
#include "engine/log.h"
#include "engine/tween/tween_system.h"
#include "engine/ui/register.h"
#include "engine/ui/ui_system.h"

namespace core_test {

// The boot scenes with only the core's behaviours, so these tests do not depend on what the
// other subsystems add to the game's own scenes.
inline const testing_support::TempDir& CoreScenes() {
  static const testing_support::TempDir dir;
  static const bool written = [] {
    const testing_support::TempDir& d = dir;
    d.Write("scenes/build.json", R"(["Loading", "Init", "Ingame"])");
    d.Write("scenes/Loading.json", R"({"name": "Loading", "objects": [
      {"name": "Manager", "components": [{"type": "Manager", "loadingCanvas": "Manager/LoadingCanvas"}],
       "children": [{"name": "LoadingCanvas", "components": [
          {"type": "RectTransform"}, {"type": "Canvas"}, {"type": "CanvasGroup"},
          {"type": "LoadingCanvas", "canvasGroup": "Manager/LoadingCanvas", "progress": "Manager/LoadingCanvas/Bar"}],
        "children": [{"name": "Bar", "components": [
          {"type": "RectTransform", "sizeDelta": [800, 40]}, {"type": "Image", "fillAmount": 0}]}]}]}]})");
    d.Write("scenes/Init.json", R"({"name": "Init", "objects": [
      {"name": "InitalizedScene", "components": [{"type": "InitalizedScene"}]}]})");
    d.Write("scenes/Ingame.json", R"({"name": "Ingame", "objects": [
      {"name": "GameManager", "components": [{"type": "GameManager"}]}]})");
    return true;
  }();
  (void)written;
  return dir;
}

class CoreTest : public ::testing::Test {
 protected:
  CoreTest() {
    // Every type of this build, as the real scenes use them; then only the core's links, so
    // these tests see the core without the later subsystems' hooks.
    app::RegisterAll();
    engine::RegisterUiComponents();
    game::RegisterCore();
    game::CoreLinks::Reset();
    engine::Log::Clear();
  }
  ~CoreTest() override { game::CoreLinks::Reset(); }

  static bool Logged(engine::LogLevel level, const std::string& needle) {
    for (auto& e : engine::Log::Entries())
      if (e.level == level && e.text.find(needle) != std::string::npos) return true;
    return false;
  }
  static std::size_t Errors() { return engine::Log::Count(engine::LogLevel::Error); }

  engine::Context ctx{engine::ContextOptions{CoreScenes().str(), "", 5489u}};
};

// The same with the interface and tweens, as the game runs (the loading screen fades).
class CoreUiTest : public CoreTest {
 protected:
  CoreUiTest() { engine::UiSystem::Install(ctx); }
};

}  // namespace core_test
