/*
 * Checks that an interface written as JSON loads into live objects whose buttons and sliders call
 * component methods by name. A small component supplies the callable methods and records each call
 * as text, so a tap is judged by the strings it leaves behind. Component types and methods are
 * registered before a scene is loaded, because the loader resolves the names in the data as it
 * loads. The tests go through a working scene, bindings that must stop the load, a target
 * destroyed after loading, and the showcase file read from the data directory.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/loader.h"
#include "engine/log.h"
#include "engine/serialize.h"
#include "engine/templates.h"
#include "engine/ui/register.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "ui_fixture.h"

using namespace engine;
using ui_test::UiScene;

namespace {

// A stand-in for the game's interface controller, with methods bound by buttons in data.
struct Panel : Behaviour {
  // One entry a call, in the order made. The tests compare these strings exactly, so the formats
  // below are part of what they expect.
  std::vector<std::string> calls;
  void Open() { calls.push_back("Open"); }
  // NOLINTNEXTLINE(performance-unnecessary-value-param): the button binds it by value
  void Tab(std::string id) { calls.push_back("Tab " + id); }
  void Step(int n) { calls.push_back("Step " + std::to_string(n)); }
  // std::to_string gives six decimals: 0.25 becomes "0.250000", and the first four characters keep
  // "0.25".
  void Volume(float v) { calls.push_back("Volume " + std::to_string(v).substr(0, 4)); }
  // The quoted names are what a "method" field in the data must match. The bound method's
  // parameter decides which "argument" is accepted: an integer for Step, none for Open.
  static void Register() {
    RegisterComponent<Panel>("Panel");
    RegisterUiMethod<Panel>("Panel.Open", &Panel::Open);
    RegisterUiMethod<Panel>("Panel.Tab", &Panel::Tab);
    RegisterUiMethod<Panel>("Panel.Step", &Panel::Step);
    RegisterUiMethod<Panel>("Panel.Volume", &Panel::Volume);
  }
};

// Tab's three calls cover a string argument, a negative integer and no argument at all. The
// slider's call names no argument because it is handed the new value; it starts at 1, so a tap
// further left is a change to report.
const char* kScene = R"({
  "name": "Menu",
  "objects": [
    {"name": "Manager", "components": [{"type": "Panel"}]},
    {"name": "Canvas", "components": [{"type": "Canvas", "sortingOrder": 1}, {"type": "RectTransform"}],
     "children": [
       {"name": "Tab", "components": [
          {"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1],
           "anchoredPosition": [20, -20], "sizeDelta": [200, 80]},
          {"type": "Image", "sprite": "ui/button.png", "imageType": "Sliced", "color": "#ffcc00"},
          {"type": "Button", "onClick": [
             {"target": "Manager", "method": "Panel.Tab", "argument": "Firearrms"},
             {"target": "Manager", "method": "Panel.Step", "argument": -1},
             {"target": "Manager", "method": "Panel.Open"}]}],
        "children": [
          {"name": "Label", "components": [
             {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
             {"type": "Text", "text": "Firearrms", "fontSize": 30, "alignment": "MiddleCenter", "raycastTarget": false}]}]},
       {"name": "Volume", "components": [
          {"type": "RectTransform", "sizeDelta": [400, 40]},
          {"type": "Image"},
          {"type": "Slider", "value": 1, "onValueChanged": [{"target": "Manager", "method": "Panel.Volume"}]}]}
     ]}
  ]
})";

TEST(InterfaceData, AnInterfaceDescribedInDataLaysOutAndCallsItsBindings) {
  UiScene s;
  RegisterUiComponents();
  Panel::Register();
  LoadResult r = Loader::LoadScene(s.ctx, Json::parse(kScene), "menu.json");
  ASSERT_TRUE(r.ok()) << r.error;
  GameObject* tab = GameObject::Find("Canvas/Tab");
  ASSERT_TRUE(tab);
  EXPECT_EQ(tab->GetComponent<Image>()->type, ImageType::Sliced);
  EXPECT_TRUE(tab->GetComponent<Image>()->sprite);
  // Top-left corner 20 in and 20 down: the label (not a raycast target) lets the press through.
  s.Frame();
  // The tab covers x 20 to 220 and y 980 to 1060, so this point is inside both it and the label
  // stretched over it.
  EXPECT_EQ(s.ui.RaycastTop({30, 1050}), tab);
  s.Tap({100, 1020});
  Panel* p = GameObject::Find("Manager")->GetComponent<Panel>();
  EXPECT_EQ(p->calls, (std::vector<std::string>{"Tab Firearrms", "Step -1", "Open"}));
  // A slider's bound float method receives the new value.
  s.Tap({960 - 100, 540});
  // The slider is 400 wide around x 960, so it begins at 760 and the tap at 860 gives (860 - 760)
  // / 400 = 0.25.
  EXPECT_EQ(p->calls.back(), "Volume 0.25");
  // A copy keeps its bound calls, pointing at the same manager outside the copied tree.
  GameObject* copy = Instantiate(tab, &s.canvasObject->transform());
  copy->GetComponent<Button>()->Press();
  EXPECT_EQ(p->calls.back(), "Open");
  // Three calls from the tap, one from the slider and three from the copy's press.
  EXPECT_EQ(p->calls.size(), 7u);
}

TEST(InterfaceData, BadBindingsFailTheLoadWithTheirPlace) {
  UiScene s;
  RegisterUiComponents();
  Panel::Register();
  struct Case {
    const char* call;
    const char* expected;
  };
  // Each call departs from a valid one in a single way, so the message can be pinned to that one
  // mistake.
  for (Case c : {Case{R"({"target": "Manager", "method": "Panel.Nope"})", "unknown method 'Panel.Nope'"},
                 Case{R"({"target": "Manager", "method": "Panel.Step", "argument": "x"})", "takes an integer"},
                 Case{R"({"target": "Manager", "method": "Panel.Open", "argument": 3})", "takes no argument"},
                 Case{R"({"target": "Nowhere", "method": "Panel.Open"})", "no object at path 'Nowhere'"},
                 Case{R"({"method": "Panel.Open"})", "needs a \"target\""},
                 Case{R"({"target": "Manager", "method": "Panel.Open", "extra": 1})", "unknown key 'extra'"}}) {
    // The call is spliced in as the first entry of B's onClick, hence the onClick[0] expected in
    // the error. Manager is in the same document, so a target fails to resolve just where the case
    // intends it.
    std::string doc = std::string(R"({"objects": [{"name": "Manager", "components": [{"type": "Panel"}]},
      {"name": "B", "components": [{"type": "RectTransform"}, {"type": "Button", "onClick": [)") +
                      c.call + "]}]}]}";
    LoadResult r = Loader::LoadScene(s.ctx, Json::parse(doc), "bad.json");
    ASSERT_FALSE(r.ok()) << c.call;
    EXPECT_NE(r.error.find(c.expected), std::string::npos) << r.error;
    EXPECT_NE(r.error.find("bad.json: object 'B', component 'Button', field 'onClick[0]'"), std::string::npos)
        << r.error;
  }
}

TEST(InterfaceData, ACallWhoseTargetIsGoneIsSkippedWithAWarning) {
  UiScene s;
  RegisterUiComponents();
  Panel::Register();
  ASSERT_TRUE(Loader::LoadScene(s.ctx, Json::parse(kScene), "menu.json").ok());
  // The bindings were resolved while Manager existed, so the loaded button now holds calls with
  // nothing to run on. Press() is called directly; no pointer input is involved.
  DestroyImmediate(GameObject::Find("Manager"));
  GameObject::Find("Canvas/Tab")->GetComponent<Button>()->Press();
  EXPECT_TRUE(Log::Contains("has lost its target"));
}

}  // namespace

namespace {

// The showcase's interface file: it loads, and its button reacts to a tap through the engine's
// own bound methods.
TEST(InterfaceData, TheShowcaseInterfaceLoadsAndItsButtonReacts) {
  UiScene s(1280, 720);
  RegisterUiComponents();
  LoadResult r = Loader::LoadSceneFile(s.ctx, s.ctx.dataDir() + "/showcase/showcase_ui.json");
  ASSERT_TRUE(r.ok()) << r.error;
  Transform* found = GameObject::Find("Showcase UI")->transform().Find("Clicked");  // inactive: not a scene query
  ASSERT_TRUE(found);
  GameObject* clicked = &found->gameObject();
  // Checked before the tap so that the later expectation proves the button switched it on.
  EXPECT_FALSE(clicked->activeSelf());
  s.Frame();
  // Screen y grows upward, so 720 - 67 = 653 is a point 67 pixels below the top edge.
  s.Tap({1127, 720 - 67});  // the button's centre, as the window check clicks it
  EXPECT_TRUE(clicked->activeSelf());
  EXPECT_EQ(GameObject::Find("Showcase UI/Button/Label")->GetComponent<Text>()->text, "Tapped!");
  // Six texts, one per interface language, each drawn.
  Transform& langs = GameObject::Find("Showcase UI/Languages")->transform();
  int drawn = 0;
  for (const char* name : {"English", "China", "France", "Japan", "Portuguese", "Spanish"}) {
    Text* t = langs.Find(name)->gameObject().GetComponent<Text>();
    // The condition adds 1 or 0: a text counts when it has a texture and its content took exactly
    // one line.
    drawn += t->texture() != nullptr && t->lineCount() == 1;
  }
  EXPECT_EQ(drawn, 6);
}

}  // namespace
