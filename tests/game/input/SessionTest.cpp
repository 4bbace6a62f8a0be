/*
 * Plays text scripts of timed touches through the input system and checks parsing, refusal,
 * recording, replay and the state dump. The parser and option cases work on strings; the others
 * build a play field with FieldRun, whose Begin starts the session before it loads the scene.
 * Frames then run at a fixed 1/60 second, and Finish writes the dump that the cases read back.
 * SessionRunTest wraps that sequence so that the dumps of two separate runs can be compared as
 * text.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "InputTestSupport.h"
#include "common/temp_dir.h"
#include "core/PoolName.h"
#include "engine/loader.h"
#include "engine/render/screen.h"
#include "engine/serialize.h"
#include "input/session/ScriptedSession.h"
#include "input/session/SessionScript.h"
#include "objects/ObjectCore.h"

namespace {

using game::ScriptedSession;
using game::ScriptEvent;
using game::SessionOptions;
using Strings = std::vector<std::string>;

TEST(SessionScript, ReadsTimedTouchesForSeveralFingersAtScreenAndWorldPositions) {
  // Mixes the forms the parser has to accept: a comment line, a blank line, a trailing comment, a
  // tab as separator, a carriage return before the newline, two events at one time, and a finger
  // that is pressed again after it was lifted.
  auto r = game::ParseScript(
      "# a comment\n"
      "screen 1280 720\n"
      "\n"
      "0.5 down 0 640 360   # trailing comment\n"
      "0.75\tmove 0 world 2.5 -1\n"
      "0.75 down 1 900 300\n"
      "1 up 1\n"
      "1.5 up 0 700.5 360\r\n"
      "2 down 0 1 1\n"
      "2 cancel 0\n"
      "2.5 back\n",
      "s.txt");
  ASSERT_TRUE(r.ok()) << r.error;
  ASSERT_TRUE(r.script.screen);
  EXPECT_EQ(*r.script.screen, std::make_pair(1280, 720));
  // The screen line, the comment and the blank line are not events; the other eight lines are.
  ASSERT_EQ(r.script.events.size(), 8u);
  const ScriptEvent& move = r.script.events[1];
  EXPECT_EQ(move.action, ScriptEvent::Action::Move);
  EXPECT_TRUE(move.world && move.hasPosition);
  EXPECT_EQ(move.position, (engine::Vec2{2.5f, -1}));
  // Lines count from 1 and include comments and blanks: comment 1, screen 2, blank 3, first down
  // 4, this move 5.
  EXPECT_EQ(move.line, 5);
  EXPECT_FALSE(r.script.events[3].hasPosition);  // up where it last was
  EXPECT_EQ(r.script.events[4].position.x, 700.5f);
  EXPECT_EQ(r.script.events[6].action, ScriptEvent::Action::Cancel);
  EXPECT_EQ(r.script.events[7].action, ScriptEvent::Action::Back);

  // Every event reads back from the line the recorder writes for it.
  for (const ScriptEvent& e : r.script.events) {
    std::string text;
    // An event such as "up 1" is refused on its own, so the events before it are written first.
    // For events[3] that gives three lines of lead-in and the event itself as the fourth.
    for (const ScriptEvent& before : r.script.events) {  // the finger must be down first
      if (&before == &e) break;
      text += game::FormatScriptEvent(before) + "\n";
    }
    auto again = game::ParseScript(text + game::FormatScriptEvent(e) + "\n", "again");
    ASSERT_TRUE(again.ok()) << again.error;
    const ScriptEvent& back = again.script.events.back();
    EXPECT_EQ(back.time, e.time);
    EXPECT_EQ(back.action, e.action);
    EXPECT_EQ(back.finger, e.finger);
    EXPECT_EQ(back.world, e.world);
    EXPECT_EQ(back.hasPosition, e.hasPosition);
    EXPECT_EQ(back.position, e.position);
  }
}

TEST(SessionScript, AScriptThatCannotBePlayedIsRefusedWithItsLine) {
  // The rows end without a newline, so the last line has to be read without one too. In the rows
  // with several lines the earlier ones are valid, which checks that the reported number is that
  // of the offending line.
  struct Case {
    const char* text;
    const char* error;
  } cases[] = {
      {"0 tap 0 1 1", "s.txt:1: unknown action 'tap'"},
      {"0 down 10 1 1", "s.txt:1: the finger must be a number from 0 to 9"},
      {"0 down -1 1 1", "s.txt:1: the finger must be"},
      {"1 down 0 1 1\n0.5 up 0", "s.txt:2: the time goes back"},
      {"0 move 0 1 1", "s.txt:1: finger 0 is not down"},
      {"0 down 0 1 1\n1 down 0 2 2", "s.txt:2: finger 0 is already down"},
      {"0 down 0 1 1\n1 up 0\n2 up 0", "s.txt:3: finger 0 is not down"},
      {"0 down 0", "s.txt:1: 'down' needs a position"},
      {"0 down 0 1 1\n1 cancel 0 1 1", "s.txt:2: 'cancel' takes no position"},
      {"0 down 0 1", "s.txt:1: expected a position"},
      {"0 down 0 world", "s.txt:1: expected a position"},
      {"0 down 0 1 x", "s.txt:1: expected two numbers"},
      {"0 down 0 nan 1", "s.txt:1: expected two numbers"},
      {"soon down 0 1 1", "s.txt:1: expected a time in seconds"},
      {"-1 down 0 1 1", "s.txt:1: expected a time in seconds"},
      {"0 down", "s.txt:1: expected a time, an action"},
      {"0 down 0 1 1\nscreen 10 10", "s.txt:2: 'screen' must come before"},
      {"screen 0 10", "s.txt:1: 'screen' wants a width and a height"},
      {"0 back 0", "s.txt:1: 'back' takes no finger and no position"},
  };
  for (const Case& c : cases) {
    auto r = game::ParseScript(c.text, "s.txt");
    // With a start of 0, rfind can match only at the beginning, so the table holds prefixes and a
    // message may go on after them. A script that is wrongly accepted leaves an empty error, which
    // fails here.
    EXPECT_EQ(r.error.rfind(c.error, 0), 0u) << c.text << " gave: " << r.error;
  }
  // A file that cannot be read has no line to blame, so the message carries the path alone.
  EXPECT_EQ(game::ReadScriptFile("/nonexistent/s.txt").error, "/nonexistent/s.txt: cannot be read");
}

TEST(SessionOptionsTest, TheSessionsOptionsAreTakenOutAndTheRestIsLeft) {
  // Uses both spellings, a value as the next argument and a value after "=", mixed with options
  // that belong to someone else.
  std::vector<std::string> args{"--headless", "--play", "a.txt",
                                "--frames",   "3",      "--dump-state=out.json",
                                "--record",   "r.txt",  "--screenshot=s.png"};
  SessionOptions o;
  std::string error;
  ASSERT_TRUE(ScriptedSession::TakeOptions(args, o, error)) << error;
  // The list is edited in place. An option's separate value goes with it, while "3" stays because
  // it belongs to --frames.
  EXPECT_EQ(args, (Strings{"--headless", "--frames", "3"}));
  EXPECT_EQ(o.play, "a.txt");
  EXPECT_EQ(o.dumpState, "out.json");
  EXPECT_EQ(o.record, "r.txt");
  EXPECT_EQ(o.screenshot, "s.png");

  struct Case {
    Strings args;
    const char* error;
  } bad[] = {{{"--play"}, "option --play needs a file"}, {{"--dump-state="}, "--dump-state wants a file"}};
  for (const Case& c : bad) {
    // TakeOptions changes the list it gets and the table row is const, so it works on a copy.
    Strings a = c.args;
    SessionOptions none;
    EXPECT_FALSE(ScriptedSession::TakeOptions(a, none, error));
    // Compared whole, unlike the script errors above, which are matched as prefixes.
    EXPECT_EQ(error, c.error);
  }
  std::vector<std::string> plain{"--headless"};
  SessionOptions none;
  // Finding no session option is a success; any() is what tells the caller that there is nothing
  // to start.
  EXPECT_TRUE(ScriptedSession::TakeOptions(plain, none, error));
  EXPECT_FALSE(none.any());
}

// The play field as the game's data makes it (camera rig, maps and walls, touch input) with a
// crate and a stand-in figure placed as a pool would place them, run under a scripted session.
class FieldRun {
 public:
  // The context and input system already exist here, since members are initialised before this
  // body runs. Component types and systems have to be in place before Begin loads a scene that
  // names them.
  FieldRun() {
    game::RegisterInput();
    engine::RegisterComponent<game::ObjectCore>("ObjectCore");
    engine::InstallPhysics(ctx);
    engine::TweenSystem::Install(ctx);
    engine::UiSystem::Install(ctx);
  }
  // Runs while ctx and its objects still exist, because members are destroyed after this body.
  ~FieldRun() {
    game::CoreLinks::Reset();
    game::ObjectLinks::Reset();
  }

  // Returns false with the reason in error. With options that ask for nothing there is no session
  // either, so the result is false with an empty error. The session starts first, so a refused one
  // leaves no scene behind.
  bool Begin(const SessionOptions& options, std::string& error) {
    session = ScriptedSession::Begin(ctx, options, error);
    if (!session) return false;
    engine::Json scene = engine::Json::parse(R"({"name": "Ingame", "objects": [
      {"template": "CameraRig", "name": "Camera Rig"},
      {"template": "MapBlocks", "name": "Map"},
      {"template": "TouchInput", "name": "Touch Input"},
      {"name": "GameManager", "components": [{"type": "GameManager", "enabled": false, "State": "Ingame"}]}]})");
    engine::LoadResult loaded = engine::Loader::LoadScene(ctx, scene, "field");
    if (!loaded.ok()) {
      error = loaded.error;
      return false;
    }
    // The order of these two calls is the order of the objects in the dump: crate at index 0,
    // figure at 1. Their positions are the points that the drag script presses.
    crate = Place("Crate", "Object", game::PoolName::Grenade, {-2, -3.5f});
    figure = Place("Figure", "People", game::PoolName::Character, {5, -3.5f});
    return true;
  }

  engine::GameObject* Place(const std::string& name, const std::string& tag, game::PoolName kind, engine::Vec2 at) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->SetTag(tag);
    go->transform().SetPosition({at.x, at.y, 0});
    go->AddComponent<engine::Rigidbody2D>();
    go->AddComponent<engine::BoxCollider2D>();
    auto* core = go->AddComponent<game::ObjectCore>();
    core->Initialized(kind, false);
    // The dump takes an object's position from this child, not from the root: a figure placed at y
    // -3.5 is reported at -3.25.
    engine::GameObject* center = engine::GameObject::Create("body-1", &go->transform());
    center->transform().SetLocalPosition({0, 0.25f, 0});
    // Announced last, so that listeners find the object with its tag, body, kind and child already
    // set.
    game::GameEvent::OnCreateObjectMethod(go);
    return go;
  }

  // Has to stay above input, whose initialiser installs the input system into this context.
  engine::Context ctx{engine::ContextOptions{}};
  engine::InputSystem& input = engine::InputSystem::Install(ctx);
  // Null until Begin succeeds; the destructor here does not delete it.
  ScriptedSession* session = nullptr;
  engine::GameObject* crate = nullptr;
  engine::GameObject* figure = nullptr;
};

// Finger 0 takes the crate at (-2, -3.5), carries it to the right and lifts without a position, so
// where it last was, at (3, 1.5). Finger 1 then holds the figure for 0.2 seconds. The last event
// is at 0.9, well inside the two seconds that Run plays.
const char* kDragScript =
    "screen 1920 1080\n"
    "0.2 down 0 world -2 -3.5\n"
    "0.3 move 0 world -1 -2\n"
    "0.4 move 0 world 0 0\n"
    "0.5 move 0 world 2 1\n"
    "0.6 move 0 world 3 1.5\n"
    "0.65 up 0\n"
    "0.7 down 1 world 5 -3.5\n"
    "0.9 up 1\n";

class SessionRunTest : public ::testing::Test {
 protected:
  // The figures' part links stay empty here, whatever a test of the whole game before set.
  SessionRunTest() { game::StateDumpLinks::Reset(); }
  // Runs the script for two seconds at a fixed 60 frames a second; the dump's text.
  std::string Run(const std::string& script, const std::string& record = "") {
    // A field of its own for each call, so two runs share no objects or physics state. The script
    // and dump files are reused and overwritten by the next call.
    FieldRun run;
    SessionOptions o;
    o.play = dir.Write("script.txt", script);
    o.record = record;
    o.dumpState = (dir.path() / "dump.json").string();
    std::string error;
    EXPECT_TRUE(run.Begin(o, error)) << error;
    if (!run.session) return "";
    run.ctx.RunFrames(120, 1.0f / 60);
    // Read now because the crate goes away with the field when this method returns.
    crateX = run.crate->transform().position().x;
    // Finish writes the dump, so it has to come before the file is read below.
    EXPECT_TRUE(run.session->Finish(error)) << error;
    // Fails if the script has events that the two seconds did not reach.
    EXPECT_TRUE(run.session->player()->finished());
    return dir.Read("dump.json");
  }

  testing_support::TempDir dir;
  float crateX = 0;
};

TEST_F(SessionRunTest, TheSameScriptGivesTheSameDumpAndTheTouchesReachTheGame) {
  std::string first = Run(kDragScript);
  // Copied because the second run overwrites crateX.
  float firstX = crateX;
  std::string second = Run(kDragScript);
  ASSERT_FALSE(first.empty());
  EXPECT_EQ(first, second);
  // The crate starts at x -2, so a positive value means that the drag carried it across the
  // middle.
  EXPECT_GT(firstX, 0) << "the scripted drag did not move the crate";

  engine::Json d = engine::Json::parse(first);
  // Equals the number of frames that Run asks for, two seconds at 60 a second.
  EXPECT_EQ(d["frame"], 120);
  EXPECT_EQ(d["scene"], "");  // loaded by hand, not by build index
  EXPECT_EQ(d["gameState"], "Default");
  EXPECT_EQ(d["playMode"], "Ingame");
  EXPECT_EQ(d["map"], "Default");
  EXPECT_EQ(d["figures"], 1);
  ASSERT_EQ(d["objects"].size(), 2u);
  EXPECT_EQ(d["objects"][0]["kind"], "Grenade");
  EXPECT_EQ(d["objects"][0]["state"], "Normal");
  EXPECT_EQ(d["objects"][1]["kind"], "Character");
  EXPECT_FALSE(d["objects"][1].contains("parts"));  // no body parts in this build's links
}

TEST_F(SessionRunTest, ARecordedSessionReplaysToTheSameDump) {
  const std::string record = (dir.path() / "recorded.txt").string();
  // The added "back" makes nine events with the script's eight, and at 1.0 it comes after the last
  // touch at 0.9, so it must also be last in the recording.
  std::string played = Run(std::string(kDragScript) + "1.0 back\n", record);
  std::ifstream in(record);
  std::stringstream recorded;
  recorded << in.rdbuf();
  auto parsed = game::ParseScript(recorded.str(), "recorded.txt");
  ASSERT_TRUE(parsed.ok()) << parsed.error;
  ASSERT_TRUE(parsed.script.screen);
  EXPECT_GE(parsed.script.events.size(), 9u);  // the drag's moves are recorded frame by frame
  EXPECT_EQ(parsed.script.events.back().action, ScriptEvent::Action::Back);

  // The recording is fed back as an ordinary script. Its lines need not match the original's, but
  // the final state must.
  std::string replayed = Run(recorded.str());
  EXPECT_EQ(played, replayed);
}

TEST(SessionPointer, TheFirstScriptedFingerAlsoDrivesThePointerAsOnAPhone) {
  FieldRun run;
  SessionOptions o;
  testing_support::TempDir dir;
  o.play = dir.Write("s.txt",
                     "0 down 0 100 100\n0.05 move 0 120 100\n0.1 down 1 500 500\n0.15 up 0\n0.2 move 1 520 500\n"
                     "0.25 up 1\n");
  std::string error;
  ASSERT_TRUE(run.Begin(o, error)) << error;
  Strings seen;
  // Thirty frames are half a second, past the last event at 0.25, so the state with no touch left
  // is seen too.
  for (int i = 0; i < 30; ++i) {
    run.ctx.Step(1.0f / 60);
    // Packs a frame into one string: touch count, "+" or "-" for the held or released button, and
    // the pointer's x. "2-120" means two touches, button up, pointer at 120; the finger that just
    // lifted still counts in that frame.
    std::string s = std::to_string(run.input.touchCount()) + (run.input.GetMouseButton(0) ? "+" : "-") +
                    std::to_string(static_cast<int>(run.input.mousePosition().x));
    // Repeats are dropped, so the list shows the changes and does not depend on how many frames a
    // state lasts.
    if (seen.empty() || seen.back() != s) seen.push_back(s);
  }
  // Finger 1 lands while finger 0 holds the pointer: it never moves it, even once 0 lifted.
  EXPECT_EQ(seen, (Strings{"1+100", "1+120", "2+120", "2-120", "1-120", "0-120"}));
}

TEST(SessionPointer, ScreenPositionsAreScaledFromTheScriptsScreen) {
  FieldRun run;
  SessionOptions o;
  testing_support::TempDir dir;
  o.play = dir.Write("s.txt", "screen 960 540\n0 down 0 100 50\n");
  std::string error;
  ASSERT_TRUE(run.Begin(o, error)) << error;
  // An event at time 0 is played in the very first frame, so one step is enough.
  run.ctx.Step(1.0f / 60);
  ASSERT_EQ(run.input.touchCount(), 1);
  // Computed from the real screen size, not fixed: on 1920 x 1080, the script's 100 50 becomes 200
  // 100.
  EXPECT_EQ(run.input.GetTouch(0).position,
            (engine::Vec2{100.0f * engine::Screen::width() / 960, 50.0f * engine::Screen::height() / 540}));
}

TEST(SessionStart, ASessionThatCannotStartSaysWhyAndAddsNothing) {
  testing_support::TempDir dir;
  // The rows fill the options by position: play, record, dump file, screenshot. /dev/zero can be
  // opened but has no end, so it has to be turned down before it is read.
  struct Case {
    SessionOptions options;
    std::string error;
  } cases[] = {
      {{dir.Write("bad.txt", "0 jump 0 1 1\n"), "", "", ""}, "--play: "},
      {{"/nonexistent/s.txt", "", "", ""}, "--play: /nonexistent/s.txt: cannot be read"},
      {{"", "/nonexistent/dir/r.txt", "", ""}, "--record: cannot write '/nonexistent/dir/r.txt'"},
      {{"", "", "", "shot.png"}, "--screenshot needs a window"},
      {{dir.str(), "", "", ""}, "--play: " + dir.str() + ": not a file"},
      {{"/dev/zero", "", "", ""}, "--play: /dev/zero: not a file"},
      {{"", "", "/nonexistent/dir/end.json", ""}, "--dump-state: cannot write into the folder '/nonexistent/dir'"},
  };
  for (const Case& c : cases) {
    FieldRun run;
    std::string error;
    EXPECT_EQ(ScriptedSession::Begin(run.ctx, c.options, error), nullptr);
    EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
  }
  FieldRun run;
  // Starts non-empty to show that Begin clears it. A null session with an empty error means that
  // none was asked for, and with a text that it failed.
  std::string error = "stale";
  EXPECT_EQ(ScriptedSession::Begin(run.ctx, SessionOptions{}, error), nullptr);  // nothing asked
  EXPECT_TRUE(error.empty());
}

TEST(StateDumpTest, FiguresListTheirPartsAndBrokenOnesAreNotCounted) {
  FieldRun run;
  SessionOptions o;
  testing_support::TempDir dir;
  // No script is set: a session that just writes a dump is valid.
  o.dumpState = (dir.path() / "d.json").string();
  std::string error;
  ASSERT_TRUE(run.Begin(o, error)) << error;
  // Set before Finish, which collects the state. The same two parts are returned for any figure,
  // named after it, so the dump shows whose they are.
  game::StateDumpLinks::Get().FigureParts = [](engine::GameObject& figure) {
    return std::vector<game::PartState>{{figure.name() + "/head", 99.12345f, game::CharacterState::Strong},
                                        {figure.name() + "/arm", 0, game::CharacterState::Dead}};
  };
  // Listed among the objects but left out of the figure count, which therefore stays at 1.
  engine::GameObject* broken = run.Place("Broken", "People", game::PoolName::Zombie, {0, 0});
  broken->GetComponent<game::ObjectCore>()->UtilityState = game::UtilityState::Broken;
  engine::GameObject* gone = run.Place("Gone", "Object", game::PoolName::Axe, {1, 0});
  gone->SetActive(false);  // handed back to its pool
  // Place announced this object as created, so it has to be announced as removed as well, as a
  // pool would do.
  game::GameEvent::RemoveObjectMethod(gone);
  // Placed by the scene's data, not by a pool; its own core's child is part of it.
  engine::GameObject* prop = engine::GameObject::Create("Prop");
  // No creation event is raised for it, yet the dump must list it, after the announced objects.
  prop->AddComponent<game::ObjectCore>()->Initialized(game::PoolName::Hammer, false);
  // Has a core of its own but sits below the prop's, so the count stays at four, not five.
  engine::GameObject::Create("Handle", &prop->transform())->AddComponent<game::ObjectCore>();
  run.ctx.Step(1.0f / 60);
  ASSERT_TRUE(run.session->Finish(error)) << error;
  game::StateDumpLinks::Reset();

  engine::Json d = engine::Json::parse(dir.Read("d.json"));
  EXPECT_EQ(d["figures"], 1);
  ASSERT_EQ(d["objects"].size(), 4u);  // crate, figure, broken figure, then the prop
  EXPECT_EQ(d["objects"][3]["kind"], "Hammer");
  const engine::Json& figure = d["objects"][1];
  EXPECT_EQ(figure["position"], engine::Json::parse("[5.0, -3.25]"));  // its "body-1"
  ASSERT_EQ(figure["parts"].size(), 2u);
  EXPECT_EQ(figure["parts"][0]["name"], "Figure/head");
  // Numbers are rounded to four decimals: 99.12345 is written as 99.1235.
  EXPECT_EQ(figure["parts"][0]["hp"], 99.1235);
  EXPECT_EQ(figure["parts"][1]["state"], "Dead");
  EXPECT_EQ(d["objects"][2]["state"], "Broken");
  EXPECT_FALSE(d["objects"][0].contains("parts"));  // items have none

  // The message names a temporary file beside the target, because the dump is written there first.
  // The expected text stops at ".tmp" since the process id follows.
  EXPECT_FALSE(game::WriteStateDump("/nonexistent/dir/d.json", d, error));
  EXPECT_EQ(error.rfind("cannot create /nonexistent/dir/d.json.tmp", 0), 0u) << error;

  // A link planted at the temporary name is replaced, never written through.
  const std::string victim = dir.Write("victim.txt", "precious");
  const std::string target = (dir.path() / "e.json").string();
  // The name has to match the writer's own, the target plus ".tmp" and the process id; otherwise
  // the link would not be in its way and the case would check nothing.
  std::filesystem::create_symlink(victim, target + ".tmp" + std::to_string(::getpid()));
  ASSERT_TRUE(game::WriteStateDump(target, d, error)) << error;
  EXPECT_EQ(dir.Read("victim.txt"), "precious");
  // The target holds the dump itself, so the write went through although the temporary name was
  // taken.
  EXPECT_EQ(engine::Json::parse(dir.Read("e.json"))["figures"], 1);
}

}  // namespace
