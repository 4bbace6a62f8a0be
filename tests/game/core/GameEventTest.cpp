/*
 * Checks that game events call their subscribers in order, without duplicates, and cope with
 * changes made while a raise is under way. Listener components join OnTouchDrag when enabled,
 * leave when disabled, and log what they hear into the shared Heard list. The events are static
 * and outlive each test, so what a test subscribes must be gone when it ends: the fixture destroys
 * the scene objects, and handlers added by hand are removed by hand.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "CoreTestSupport.h"
#include "core/GameEvent.h"
#include "engine/game_object.h"
#include "engine/internal/context_machinery.h"
#include "engine/log.h"

namespace {

using game::GameEvent;

std::vector<std::string>& Heard() {
  static std::vector<std::string> h;
  return h;
}

// A behaviour that listens to OnTouchDrag while enabled, as every touch handler does.
class Listener : public engine::Behaviour {
 public:
  std::string label;
  bool disableSelfOnHear = false;
  engine::Behaviour* disableOther = nullptr;

  // Logs before it disables anything, so a listener that leaves during a raise still has its own
  // entry. The x coordinate is cut to an int: label a and point (7, 0) give a:7.
  void OnTouchDrag(engine::Vec2 p) {
    Heard().push_back(label + ":" + std::to_string(static_cast<int>(p.x)));
    if (disableSelfOnHear) SetEnabled(false);
    if (disableOther) disableOther->SetEnabled(false);
  }

 protected:
  // OnDisable builds a fresh delegate, and the removal works because delegates match on receiver
  // and method. Both lines must name the same method, or the listener stays subscribed.
  void OnEnable() override { GameEvent::OnTouchDrag += GameEvent::TouchDrag::Of<&Listener::OnTouchDrag>(this); }
  void OnDisable() override { GameEvent::OnTouchDrag -= GameEvent::TouchDrag::Of<&Listener::OnTouchDrag>(this); }
};

class GameEventTest : public core_test::CoreTest {
 protected:
  GameEventTest() { Heard().clear(); }
  // Runs while the base class's context is still alive, so the listeners get their OnDisable and
  // leave the static events before the next test.
  ~GameEventTest() override { engine::detail::ContextMachinery::DestroySceneObjects(ctx); }

  // Adding the component already subscribes it, since tests raise right after this without a step.
  // The label may follow because nothing raises in between.
  Listener* Make(const std::string& label) {
    auto* l = engine::GameObject::Create(label)->AddComponent<Listener>();
    l->label = label;
    return l;
  }
};

TEST_F(GameEventTest, RaisingWithoutSubscribersDoesNothing) {
  Make("drag");  // listens to another event only
  engine::Log::Clear();
  ASSERT_EQ(GameEvent::OnAOEDamage.Count(), 0u);
  GameEvent::OnAOEDamageMethod({1, 2, 0}, 3, 4, game::ParticleType::Fire);
  GameEvent::OnChangeLanguageMethod();
  EXPECT_EQ(GameEvent::OnAOEDamage.Count(), 0u);
  EXPECT_TRUE(Heard().empty());
  EXPECT_EQ(engine::Log::Count(engine::LogLevel::Warning) + engine::Log::Count(engine::LogLevel::Error), 0u);
  // The empty raises left the events usable: the listener still hears its own.
  GameEvent::OnTouchDragMethod({5, 0});
  EXPECT_EQ(Heard(), std::vector<std::string>{"drag:5"});
}

TEST_F(GameEventTest, HandlersRunInSubscriptionOrder) {
  Make("a");
  Make("b");
  Make("c");
  GameEvent::OnTouchDragMethod({7, 0});
  EXPECT_EQ(Heard(), (std::vector<std::string>{"a:7", "b:7", "c:7"}));
}

// Switches off both ways, by component and by object, and each must undo one subscription. If the
// removals were missed, three enables would leave three entries and a:1 would be heard three
// times.
TEST_F(GameEventTest, EnableDisableEnableDeliversOnce) {
  Listener* a = Make("a");
  a->SetEnabled(false);
  a->SetEnabled(true);
  a->gameObject().SetActive(false);
  a->gameObject().SetActive(true);
  GameEvent::OnTouchDragMethod({1, 0});
  EXPECT_EQ(Heard(), (std::vector<std::string>{"a:1"}));
  EXPECT_EQ(GameEvent::OnTouchDrag.Count(), 1u);
}

TEST_F(GameEventTest, UnsubscribingAStrangerLeavesTheOthers) {
  Make("a");
  Make("b");
  Listener stranger;  // never subscribed
  // The stranger shares its method with a and b, so matching on the method alone would drop one of
  // them.
  GameEvent::OnTouchDrag -= GameEvent::TouchDrag::Of<&Listener::OnTouchDrag>(&stranger);
  GameEvent::OnTouchDragMethod({2, 0});
  EXPECT_EQ(Heard(), (std::vector<std::string>{"a:2", "b:2"}));
}

TEST_F(GameEventTest, UnsubscribeMatchesReceiverAndOperationAndRemovesTheLastEntry) {
  struct Two {
    std::vector<std::string>* out;
    void First(engine::Vec2) { out->push_back("first"); }
    void Second(engine::Vec2) { out->push_back("second"); }
  };
  std::vector<std::string> out;
  Two x{&out}, y{&out};
  game::Event<void(engine::Vec2)> ev;
  ev += game::Delegate<void(engine::Vec2)>::Of<&Two::First>(&x);
  ev += game::Delegate<void(engine::Vec2)>::Of<&Two::Second>(&x);
  ev += game::Delegate<void(engine::Vec2)>::Of<&Two::First>(&y);
  ev += game::Delegate<void(engine::Vec2)>::Of<&Two::First>(&x);
  // The list is x.First, x.Second, y.First, x.First, and the removal takes the fourth entry,
  // leaving first, second, first. Taking the earliest match would give second, first, first, which
  // the count alone could not show.
  ev -= game::Delegate<void(engine::Vec2)>::Of<&Two::First>(&x);  // the last of x.First only
  EXPECT_EQ(ev.Count(), 3u);
  ev.Raise({});
  EXPECT_EQ(out, (std::vector<std::string>{"first", "second", "first"}));
}

TEST_F(GameEventTest, AHandlerThatDisablesItselfMidRaiseLetsTheRestRun) {
  Listener* a = Make("a");
  Make("b");
  Make("c");
  a->disableSelfOnHear = true;
  GameEvent::OnTouchDragMethod({3, 0});
  EXPECT_EQ(Heard(), (std::vector<std::string>{"a:3", "b:3", "c:3"}));
  Heard().clear();
  GameEvent::OnTouchDragMethod({4, 0});
  EXPECT_EQ(Heard(), (std::vector<std::string>{"b:4", "c:4"}));
}

TEST_F(GameEventTest, ChangesDuringARaiseApplyToLaterRaisesOnly) {
  Listener* a = Make("a");
  Listener* b = Make("b");
  a->disableOther = b;  // b leaves during the raise, and still hears this one
  GameEvent::OnTouchDragMethod({5, 0});
  EXPECT_EQ(Heard(), (std::vector<std::string>{"a:5", "b:5"}));

  Heard().clear();
  a->disableOther = nullptr;
  b->disableSelfOnHear = false;
  struct Joiner : engine::Behaviour {
    Listener* late = nullptr;
    void Join(engine::Vec2) {
      if (late) late->SetEnabled(true);  // joins during the raise
    }
  } joiner;
  joiner.late = b;
  auto joinHandler = GameEvent::TouchDrag::Of<&Joiner::Join>(&joiner);
  GameEvent::OnTouchDrag += joinHandler;
  // The joiner sits after a, and b is appended behind it, so a raise that walked the live list
  // would reach b and log b:6.
  GameEvent::OnTouchDragMethod({6, 0});
  EXPECT_EQ(Heard(), (std::vector<std::string>{"a:6"}));
  // The joiner is a local of this test, so its entry has to leave the static event before the
  // scope ends.
  GameEvent::OnTouchDrag -= joinHandler;
  Heard().clear();
  GameEvent::OnTouchDragMethod({7, 0});
  EXPECT_EQ(Heard(), (std::vector<std::string>{"a:7", "b:7"}));
}

// Forgetful has no OnDisable, so nothing unsubscribes it when its object dies. The raise after the
// step must notice the dead receiver and not call it, so hits stays at 1.
TEST_F(GameEventTest, ADestroyedReceiverThatNeverLeftIsSkipped) {
  struct Forgetful : engine::Behaviour {
    int* hits = nullptr;
    void Hear(engine::Vec2) { ++*hits; }
  };
  int hits = 0;
  auto* f = engine::GameObject::Create("F")->AddComponent<Forgetful>();
  f->hits = &hits;
  auto handler = GameEvent::TouchDrag::Of<&Forgetful::Hear>(f);
  GameEvent::OnTouchDrag += handler;
  GameEvent::OnTouchDragMethod({});
  engine::DestroyImmediate(&f->gameObject());
  ctx.Step(0.02f);  // memory reclaimed
  GameEvent::OnTouchDragMethod({});
  EXPECT_EQ(hits, 1);
  GameEvent::OnTouchDrag -= handler;
}

TEST_F(GameEventTest, SubscriptionsFromManyThreadsAreAllKept) {
  struct Sink {
    void Hear(engine::Vec2) {}
  };
  constexpr std::size_t kThreads = 8, kEach = 200;
  // Sized once up front, since the element addresses are the receivers and must not move. Each
  // thread has its own slice: thread 2 takes 400 to 599.
  std::vector<Sink> sinks(kThreads * kEach);
  game::Event<void(engine::Vec2)> ev;
  std::vector<std::thread> threads;
  threads.reserve(kThreads);
  for (std::size_t t = 0; t < kThreads; ++t)
    threads.emplace_back([&, t] {
      for (std::size_t i = 0; i < kEach; ++i)
        ev += game::Delegate<void(engine::Vec2)>::Of<&Sink::Hear>(&sinks[t * kEach + i]);
    });
  for (auto& th : threads) th.join();
  EXPECT_EQ(ev.Count(), kThreads * kEach);
  threads.clear();
  for (std::size_t t = 0; t < kThreads; ++t)
    threads.emplace_back([&, t] {
      for (std::size_t i = 0; i < kEach; i += 2)
        ev -= game::Delegate<void(engine::Vec2)>::Of<&Sink::Hear>(&sinks[t * kEach + i]);
    });
  for (auto& th : threads) th.join();
  EXPECT_EQ(ev.Count(), kThreads * kEach / 2);
}

TEST_F(GameEventTest, EveryEventDeliversItsPayload) {
  std::string got;
  const int key = 0;
  auto note = [&](const std::string& s) { got += s + ";"; };
  using namespace game;
  GameEvent::OnChangeLanguage += GameEvent::ChangeLanguage::Callable(&key, &key, [&] { note("lang"); });
  GameEvent::OnTouchPBegan +=
      GameEvent::TouchPBegan::Callable(&key, &key, [&](engine::Vec2 p) { note("pbegan " + std::to_string(int(p.x))); });
  GameEvent::OnTouchEnded +=
      GameEvent::TouchEnded::Callable(&key, &key, [&](engine::Vec2 p) { note("ended " + std::to_string(int(p.y))); });
  GameEvent::OnChangePower += GameEvent::ChangePower::Callable(
      &key, &key, [&](const PowerData& p) { note("power " + std::to_string(int(p.PowerType))); });
  GameEvent::OnAOEDamage +=
      GameEvent::AOEDamage::Callable(&key, &key, [&](engine::Vec3 c, float s, float d, ParticleType t) {
        note("aoe " + std::to_string(int(c.x + s + d)) + " " + std::to_string(int(t)));
      });
  GameEvent::OnItemSelected +=
      GameEvent::ItemSelected::Callable(&key, &key, [&](PoolName n) { note("item " + std::to_string(int(n))); });
  GameEvent::OnTouchMovePauseState += GameEvent::TouchMovePauseState::Callable(
      &key, &key, [&](engine::Vec2 v) { note("move " + std::to_string(int(v.x))); });

  GameEvent::OnChangeLanguageMethod();
  GameEvent::OnTouchBeganMethod(engine::Vec2{9, 0});
  GameEvent::OnTouchEndedMethod({0, 8});
  GameEvent::OnChangePowerMethod(PowerData{PowerType::Ice, 1, 2, {}, 0, 0});
  GameEvent::OnAOEDamageMethod({1, 0, 0}, 2, 3, ParticleType::Ice);
  GameEvent::OnItemSelectedMethod(PoolName::Zombie);
  GameEvent::OnTouchMovePauseStateMethod({4, 0});
  // The numbers are enum values and parts of the payload: the area damage adds 1 + 2 + 3 to 6,
  // followed by its particle type 2. Reordering PowerType, ParticleType or PoolName can change
  // this string.
  EXPECT_EQ(got, "lang;pbegan 9;ended 8;power 5;aoe 6 2;item 27;move 4;");

  // The lambdas hold references to locals of this test, so they must leave the static events. A
  // null function is enough here because the handler is found by its two keys.
  GameEvent::OnChangeLanguage -= GameEvent::ChangeLanguage::Callable(&key, &key, nullptr);
  GameEvent::OnTouchPBegan -= GameEvent::TouchPBegan::Callable(&key, &key, nullptr);
  GameEvent::OnTouchEnded -= GameEvent::TouchEnded::Callable(&key, &key, nullptr);
  GameEvent::OnChangePower -= GameEvent::ChangePower::Callable(&key, &key, nullptr);
  GameEvent::OnAOEDamage -= GameEvent::AOEDamage::Callable(&key, &key, nullptr);
  GameEvent::OnItemSelected -= GameEvent::ItemSelected::Callable(&key, &key, nullptr);
  GameEvent::OnTouchMovePauseState -= GameEvent::TouchMovePauseState::Callable(&key, &key, nullptr);
  EXPECT_EQ(GameEvent::OnChangeLanguage.Count() + GameEvent::OnAOEDamage.Count() + GameEvent::OnItemSelected.Count(),
            0u);
}

}  // namespace
