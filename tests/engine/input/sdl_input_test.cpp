#include "engine/input/sdl_input.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/context.h"
#include "engine/input/input_system.h"

using namespace engine;

namespace {

// A 1000 x 500 window seen by a screen twice as dense, bottom-left origin.
ScreenMapping Mapping() {
  return {[](float x, float y) {
            return Vec2{x * 2, (500 - y) * 2};
          },
          [](float x, float y) {
            return Vec2{x * 2000, (1 - y) * 1000};
          }};
}

TEST(SdlInput, MouseAndFingerEventsBecomeTouchesInScreenPixels) {
  Context ctx;
  InputSystem& input = InputSystem::Install(ctx);
  SDL_Event e{};
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.which = 0;
  e.button.x = 100;
  e.button.y = 50;
  EXPECT_TRUE(FeedSdlEvent(input, e, Mapping()));
  SDL_Event f{};
  f.type = SDL_FINGERDOWN;
  f.tfinger.touchId = 3;
  f.tfinger.fingerId = 1;
  f.tfinger.x = 0.25f;
  f.tfinger.y = 0.75f;
  EXPECT_TRUE(FeedSdlEvent(input, f, Mapping()));
  ctx.Step(0.02f);
  ASSERT_EQ(input.touchCount(), 2);
  EXPECT_EQ(input.GetTouch(0).position, (Vec2{200, 900}));
  EXPECT_EQ(input.GetTouch(1).position, (Vec2{500, 250}));
  EXPECT_TRUE(input.GetMouseButtonDown(0));

  // The mouse events SDL makes from a finger are dropped: the finger drives the pointer.
  SDL_Event synthetic{};
  synthetic.type = SDL_MOUSEMOTION;
  synthetic.motion.which = SDL_TOUCH_MOUSEID;
  synthetic.motion.x = 400;
  synthetic.motion.y = 100;
  EXPECT_FALSE(FeedSdlEvent(input, synthetic, Mapping()));
  // Focus loss cancels everything.
  SDL_Event w{};
  w.type = SDL_WINDOWEVENT;
  w.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  EXPECT_TRUE(FeedSdlEvent(input, w, Mapping()));
  ctx.Step(0.02f);
  EXPECT_EQ(input.mousePosition(), (Vec2{200, 900}));  // the mouse's, not the synthetic motion
  ASSERT_EQ(input.touchCount(), 2);
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Cancelled);
  EXPECT_EQ(input.GetTouch(0).position, (Vec2{200, 900}));  // the synthetic motion did not move it
  EXPECT_EQ(input.GetTouch(1).phase, TouchPhase::Cancelled);
  EXPECT_TRUE(input.GetMouseButtonUp(0));

  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  EXPECT_FALSE(FeedSdlEvent(input, key, Mapping()));
}

}  // namespace
