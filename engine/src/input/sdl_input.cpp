#include "engine/input/sdl_input.h"

#include <SDL.h>

#include "engine/input/input_system.h"

namespace engine {
namespace {

int ButtonIndex(Uint8 sdlButton) {
  switch (sdlButton) {
    case SDL_BUTTON_LEFT:
      return 0;
    case SDL_BUTTON_RIGHT:
      return 1;
    case SDL_BUTTON_MIDDLE:
      return 2;
    default:
      return -1;
  }
}

Vec2 Point(const ScreenMapping& m, float x, float y) {
  return m.fromWindowPoint ? m.fromWindowPoint(x, y) : Vec2{x, y};
}
Vec2 Normalized(const ScreenMapping& m, float x, float y) {
  return m.fromNormalized ? m.fromNormalized(x, y) : Vec2{x, 1.0f - y};
}

}  // namespace

bool FeedSdlEvent(InputSystem& input, const SDL_Event& e, const ScreenMapping& m) {
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      // Mouse events SDL makes from a finger: the finger's own events press button 0 already.
      if (e.button.which == SDL_TOUCH_MOUSEID) return false;
      int b = ButtonIndex(e.button.button);
      if (b < 0) return false;
      InputEvent ev;
      ev.type = e.type == SDL_MOUSEBUTTONDOWN ? InputEventType::MouseDown : InputEventType::MouseUp;
      ev.button = b;
      ev.position = Point(m, static_cast<float>(e.button.x), static_cast<float>(e.button.y));
      input.Queue(ev);
      return true;
    }
    case SDL_MOUSEMOTION: {
      if (e.motion.which == SDL_TOUCH_MOUSEID) return false;
      InputEvent ev;
      ev.type = InputEventType::MouseMove;
      ev.position = Point(m, static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
      input.Queue(ev);
      return true;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // SDL makes touch events from the mouse only when asked to; those would double the
      // mouse's own first finger.
      if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return false;
      InputEvent ev;
      ev.type = e.type == SDL_FINGERDOWN ? InputEventType::FingerDown
                : e.type == SDL_FINGERUP ? InputEventType::FingerUp
                                         : InputEventType::FingerMove;
      // Fingers of different touch devices may share ids: fold the device into the id.
      ev.finger = static_cast<std::int64_t>(static_cast<std::uint64_t>(e.tfinger.fingerId) * 1000003u ^
                                            static_cast<std::uint64_t>(e.tfinger.touchId));
      ev.position = Normalized(m, e.tfinger.x, e.tfinger.y);
      input.Queue(ev);
      return true;
    }
    case SDL_KEYDOWN:
      // A held key's repeats are not presses. F12 is the desktop's screenshot key, F3 its
      // frame-time overlay; Escape stands for the phone's back button.
      if (e.key.repeat) return false;
      if (e.key.keysym.sym == SDLK_F12 || e.key.keysym.sym == SDLK_F3) {
        const KeyCode key = e.key.keysym.sym == SDLK_F12 ? KeyCode::F12 : KeyCode::F3;
        input.Queue({InputEventType::KeyDown, 0, static_cast<int>(key), {}});
        return true;
      }
      if (e.key.keysym.sym != SDLK_ESCAPE && e.key.keysym.sym != SDLK_AC_BACK) return false;
      input.Queue({InputEventType::Back, 0, 0, {}});
      return true;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        input.Queue({InputEventType::CancelAll, 0, 0, {}});
        return true;
      }
      return false;
    default:
      return false;
  }
}

}  // namespace engine
