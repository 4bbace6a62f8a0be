#include "Monkey.h"

#include <algorithm>
#include <fstream>
#include <string_view>

#include "MonkeyChecks.h"
#include "engine/context.h"
#include "engine/input/input_event.h"
#include "engine/input/input_system.h"
#include "engine/log.h"
#include "engine/render/screen.h"
#include "input/session/ButtonList.h"

namespace app {
namespace {
// Enough of each kind to read the run's trouble without flooding it.
constexpr std::size_t kMaxFaults = 50;
constexpr const char* kPlay = "MainUICanvas/PlayButton";
// Error lines the game writes by design in ordinary play: a reset loads the first scene again,
// whose global services find themselves already there; an ad asked for before one has loaded.
constexpr std::string_view kExpectedErrors[] = {"Another instance of ", "Interstitial ad is not ready yet.",
                                                "App open ad is not ready yet."};

bool Expected(const std::string& line) {
  for (std::string_view e : kExpectedErrors)
    if (line.rfind(e, 0) == 0) return true;
  return false;
}
}  // namespace

Monkey::Monkey(engine::Context& ctx, engine::InputSystem& input, std::uint32_t seed)
    : ctx_(ctx), input_(input), rng_(seed) {}

Monkey* Monkey::Begin(engine::Context& ctx, std::uint32_t seed) {
  engine::InputSystem* input = engine::InputSystem::Of(ctx);
  if (!input) return nullptr;
  return &ctx.AddSystem<Monkey>(ctx, *input, seed);
}

void Monkey::PlanCycles(int n, long long warmUp) {
  cyclesPlanned_ = 2 * n;
  warmUp_ = warmUp;
  // A reset comes back on the home screen: its play button ends the cycle.
  for (int i = 0; i < n; ++i) {
    plan_.push_back({"GameUICanvas/TopRight/ResetButton", 300, false});
    plan_.push_back({kPlay, 120, true});
  }
  for (int i = 0; i < n; ++i) {
    plan_.push_back({"GameUICanvas/TopRight/HomeButton", 60, false});
    plan_.push_back({kPlay, 120, true});
  }
}

long Monkey::ResidentKb() {
  std::ifstream status("/proc/self/status");
  std::string word;
  while (status >> word)
    if (word == "VmRSS:") {
      long kb = 0;
      status >> kb;
      return kb;
    }
  return 0;
}

// One step of the plan a frame; false when the plan is done and random play goes on.
bool Monkey::PlayPlan() {
  if (planAt_ >= plan_.size() || frame_ <= warmUp_) return false;
  if (warmKb_ == 0) {  // warmed up: the gesture under way ends first
    if (framesLeft_ > 0) {
      Step();
      return true;
    }
    warmKb_ = ResidentKb();
  }
  if (framesLeft_ > 0) {  // the press under way
    Step();
    return true;
  }
  if (waitLeft_ > 0) {
    --waitLeft_;
    return true;
  }
  const PlanStep& wanted = plan_[planAt_];
  const float w = static_cast<float>(engine::Screen::width()), h = static_cast<float>(engine::Screen::height());
  const std::vector<game::ButtonEntry> buttons = game::ActiveButtons(ctx_);
  auto find = [&](const std::string& end) -> const game::ButtonEntry* {
    for (const game::ButtonEntry& b : buttons) {
      const engine::Vec2 mid = (b.min + b.max) * 0.5f;
      const bool ends = b.path.size() >= end.size() && b.path.compare(b.path.size() - end.size(), end.size(), end) == 0;
      if (ends && b.interactable && mid.x >= 0 && mid.y >= 0 && mid.x <= w && mid.y <= h) return &b;
    }
    return nullptr;
  };
  // A popup the random play opened (settings, rating, saves) lies over the screen: its close
  // button first. One without (the language popup is answered: a row, then its confirm
  // button) gets a press on one of its buttons at random until it goes.
  const game::ButtonEntry* dismiss = nullptr;
  for (const game::ButtonEntry& b : buttons) {
    const std::size_t panel = b.path.find("/Panel/");
    if (dismiss || b.path.find("Popup") == std::string::npos || panel == std::string::npos) continue;
    const std::string prefix = b.path.substr(0, panel + 7);
    dismiss = find(prefix + "Close");
    if (dismiss) break;
    std::vector<const game::ButtonEntry*> answers;
    for (const game::ButtonEntry& a : buttons) {
      const engine::Vec2 mid = (a.min + a.max) * 0.5f;
      if (a.path.compare(0, prefix.size(), prefix) == 0 && a.interactable && mid.x >= 0 && mid.y >= 0 && mid.x <= w &&
          mid.y <= h)
        answers.push_back(&a);
    }
    if (!answers.empty()) dismiss = answers[static_cast<std::size_t>(Between(0, static_cast<int>(answers.size()) - 1))];
  }
  PlanStep close{"", 30, false};
  const game::ButtonEntry* found = dismiss ? dismiss : find(wanted.button);
  // On the home screen when the plan wants the play field (the game opens there): play first.
  PlanStep play{kPlay, 120, false};
  const PlanStep* stepPtr = dismiss ? &close : &wanted;
  if (!found && (found = find(kPlay)) != nullptr) stepPtr = &play;
  if (found) {
    const PlanStep& step = *stepPtr;
    const game::ButtonEntry& b = *found;
    const engine::Vec2 mid = (b.min + b.max) * 0.5f;
    fingersUsed_ = 1;
    framesLeft_ = 2;
    fingers_[0].to = mid;
    Land(0, mid);
    ++buttonPresses_;
    waitLeft_ = step.wait;
    searching_ = 0;
    if (step.cycleEnds) ++cyclesDone_;
    if (stepPtr == &wanted) ++planAt_;
    return true;
  }
  // Not there yet (a scene loading, a popup in the way): now and then a random gesture.
  if (++searching_ % 120 == 0) StartGesture();
  if (searching_ > 6000) planAt_ = plan_.size();  // give up; the counts say so
  return true;
}

engine::Vec2 Monkey::RandomPoint() {
  return {Uniform(0, static_cast<float>(engine::Screen::width())),
          Uniform(0, static_cast<float>(engine::Screen::height()))};
}

void Monkey::Land(int f, engine::Vec2 p) {
  Finger& finger = fingers_[static_cast<std::size_t>(f)];
  const bool primary = !fingers_[0].down && !fingers_[1].down;
  finger.down = true;
  finger.id = nextId_++;
  finger.at = p;
  input_.Queue({engine::InputEventType::FingerDown, finger.id, 0, p, false});
  // The first finger down drives the pointer, as on a phone; the interface reads that.
  if (primary && f == 0) input_.Queue({engine::InputEventType::MouseDown, 0, 0, p, true});
}

void Monkey::MoveTo(int f, engine::Vec2 p) {
  Finger& finger = fingers_[static_cast<std::size_t>(f)];
  finger.at = p;
  input_.Queue({engine::InputEventType::FingerMove, finger.id, 0, p, false});
  if (f == 0) input_.Queue({engine::InputEventType::MouseMove, 0, 0, p, true});
}

void Monkey::Lift(int f) {
  Finger& finger = fingers_[static_cast<std::size_t>(f)];
  if (!finger.down) return;
  finger.down = false;
  input_.Queue({engine::InputEventType::FingerUp, finger.id, 0, finger.at, false});
  if (f == 0) input_.Queue({engine::InputEventType::MouseUp, 0, 0, finger.at, true});
}

void Monkey::StartGesture() {
  ++gestures_;
  const int roll = Between(0, 99);
  engine::Vec2 start = RandomPoint();
  // Half the gestures begin on a button that takes presses: menus, tabs, the catalogue,
  // panels, popups, map switches, home, reset, pause.
  if (roll < 50) {
    std::vector<game::ButtonEntry> buttons = game::ActiveButtons(ctx_);
    const float w = static_cast<float>(engine::Screen::width()), h = static_cast<float>(engine::Screen::height());
    // Panels slid off the screen keep their buttons active: those cannot be pressed.
    buttons.erase(std::remove_if(buttons.begin(), buttons.end(),
                                 [w, h](const game::ButtonEntry& b) {
                                   const engine::Vec2 mid = (b.min + b.max) * 0.5f;
                                   return !b.interactable || mid.x < 0 || mid.y < 0 || mid.x > w || mid.y > h;
                                 }),
                  buttons.end());
    if (!buttons.empty()) {
      const game::ButtonEntry& b = buttons[static_cast<std::size_t>(Between(0, static_cast<int>(buttons.size()) - 1))];
      start = {Uniform(b.min.x, std::max(b.min.x, b.max.x)), Uniform(b.min.y, std::max(b.min.y, b.max.y))};
      ++buttonPresses_;
    }
  }
  fingersUsed_ = 1;
  if (roll < 40) {  // a tap
    framesLeft_ = Between(1, 3);
    fingers_[0].to = start;
  } else if (roll < 70) {  // a drag, slow or flung
    framesLeft_ = Between(3, 90);
    fingers_[0].to = RandomPoint();
  } else if (roll < 82) {  // a hold, with a little wobble
    framesLeft_ = Between(20, 200);
    fingers_[0].to = start + engine::Vec2{Uniform(-8, 8), Uniform(-8, 8)};
  } else if (roll < 94) {  // two fingers: a pinch, a spread or a two-finger drag
    fingersUsed_ = 2;
    framesLeft_ = Between(5, 90);
    fingers_[0].to = RandomPoint();
    Land(0, start);
    const engine::Vec2 second = RandomPoint();
    Land(1, second);
    fingers_[1].to = RandomPoint();
    return;
  } else {  // hands off
    fingersUsed_ = 0;
    framesLeft_ = Between(5, 120);
    return;
  }
  Land(0, start);
}

void Monkey::Step() {
  if (framesLeft_ <= 0) {
    StartGesture();
    return;
  }
  for (int f = 0; f < fingersUsed_; ++f) {
    Finger& finger = fingers_[static_cast<std::size_t>(f)];
    if (!finger.down) continue;
    const engine::Vec2 next = finger.at + (finger.to - finger.at) * (1.0f / static_cast<float>(framesLeft_));
    MoveTo(f, next);
  }
  if (--framesLeft_ == 0)
    for (int f = 0; f < fingersUsed_; ++f) Lift(f);
}

void Monkey::Check() {
  std::vector<MonkeyFault> found = CheckInvariants(ctx_);
  peakObjects_ = std::max(peakObjects_, ListedObjects(ctx_));
  if (std::find(kinds_.begin(), kinds_.end(), "error line") == kinds_.end()) {
    const std::size_t errors = engine::Log::Count(engine::LogLevel::Error);
    if (errors > errorsSeen_) {
      // The newest error lines; those the game writes by design are no fault.
      std::vector<engine::LogEntry> entries = engine::Log::Entries();
      std::size_t fresh = errors - errorsSeen_;
      for (auto it = entries.rbegin(); it != entries.rend() && fresh > 0; ++it) {
        if (it->level != engine::LogLevel::Error) continue;
        --fresh;
        if (!Expected(it->text)) found.push_back({"error line", "the log has the error line: " + it->text});
      }
    }
    errorsSeen_ = errors;
  }
  for (const MonkeyFault& fault : found) {
    if (faults_.size() >= kMaxFaults) break;
    if (std::find(kinds_.begin(), kinds_.end(), fault.kind) != kinds_.end()) continue;
    kinds_.push_back(fault.kind);
    const std::string line = "frame " + std::to_string(frame_) + ": " + fault.text;
    faults_.push_back(line);
    engine::Log::Warning("Monkey: " + line);
  }
}

void Monkey::EndOfFrame() {
  ++frame_;
  Check();
  if (!PlayPlan()) Step();
}

}  // namespace app
