/*
 * Runs the scene and template loader against small JSON files in a temporary directory. The Data
 * fixture writes two scenes and a template, and its Context loads them from there. Recorder
 * components in the JSON show how references were resolved, through target, and which behaviours
 * woke, through the Journal. The parameterised tests at the end feed in broken scenes and check
 * both the error text and that nothing was left behind.
 */
#include <gtest/gtest.h>

#include "common/recorder.h"
#include "common/temp_dir.h"
#include "engine/context.h"
#include "engine/loader.h"
#include "engine/log.h"

using namespace engine;
using testing_support::Journal;
using testing_support::Recorder;
using testing_support::TempDir;

namespace {

class Data : public ::testing::Test {
 protected:
  // The Context, being a member, is built before this runs, so the component type and the files
  // need to be in place only when a test first loads something.
  void SetUp() override {
    Recorder::Register();
    Journal().clear();
    Log::Clear();
    // The order here sets the build indices the tests load by: First is 0 and Second is 1.
    dir.Write("scenes/build.json", R"(["First", "Second"])");
    dir.Write("scenes/First.json", R"({"name": "First", "objects": [
      {"name": "Keeper", "components": [{"type": "Recorder", "label": "keeper"}]},
      {"name": "Local", "components": [{"type": "Recorder", "label": "local", "target": "Keeper"}]}]})");
    // Hero/arm/hand can be resolved only once the template has been expanded, as this scene itself
    // has no arm or hand.
    dir.Write("scenes/Second.json", R"({"objects": [
      {"name": "Hero", "template": "Figure", "position": [3, 4]},
      {"name": "Other", "components": [{"type": "Recorder", "label": "other", "target": "Hero/arm/hand"}]}]})");
    // A template whose root refers to its own grandchild, and the grandchild to the root.
    dir.Write("templates/figures/Figure.json", R"({"name": "Figure", "tag": "People", "layer": 8,
      "components": [{"type": "Recorder", "label": "root", "target": "arm/hand", "number": 7}],
      "children": [{"name": "arm", "position": [1, 0], "children": [
        {"name": "hand", "active": true, "components": [{"type": "Recorder", "label": "hand", "target": ""}]}]}]})");
  }
  // Must stay above ctx: members are built in order, and ctx takes its path from dir; they are
  // destroyed in reverse, so the Context goes first.
  TempDir dir;
  std::unique_ptr<Context> ctx = std::make_unique<Context>(ContextOptions{dir.str(), "", 1});
};

TEST_F(Data, TemplateCopyPointsInnerReferencesIntoTheCopy) {
  GameObject* t = ctx->templates().Get("Figure");
  ASSERT_NE(t, nullptr);
  EXPECT_TRUE(t->isTemplate());
  EXPECT_TRUE(Journal().empty());  // templates never wake
  EXPECT_EQ(GameObject::Find("Figure"), nullptr);

  GameObject* a = Instantiate(t, Vec3{2, 0}, 0);
  GameObject* b = Instantiate(t);
  EXPECT_EQ(a->name(), "Figure(Clone)");
  EXPECT_EQ(a->tag(), "People");
  EXPECT_EQ(a->layer(), 8);
  auto* ra = a->GetComponent<Recorder>();
  auto* hand = a->transform().Find("arm/hand");
  ASSERT_NE(hand, nullptr);
  EXPECT_EQ(ra->target.Get(), &hand->gameObject());
  EXPECT_EQ(ra->number, 7);
  EXPECT_EQ(hand->gameObject().GetComponent<Recorder>()->target.Get(), a);
  EXPECT_NE(b->GetComponent<Recorder>()->target.Get(), ra->target.Get());
  // The copy stands at x = 2, arm adds 1 and hand has no offset of its own: 2 + 1 = 3.
  EXPECT_NEAR(hand->position().x, 3, 1e-5);
  // Every copied behaviour woke, and a copy of a copy is a copy too.
  EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "root:Awake"), 2);
  GameObject* c = Instantiate(a);
  EXPECT_EQ(c->name(), "Figure(Clone)(Clone)");
  EXPECT_EQ(c->GetComponent<Recorder>()->target.Get(), &c->transform().Find("arm/hand")->gameObject());
}

TEST_F(Data, CopyOfAnInactiveTemplateStaysAsleep) {
  GameObject* t = ctx->templates().Get("Figure");
  t->SetActive(false);
  GameObject* a = Instantiate(t);
  EXPECT_FALSE(a->activeInHierarchy());
  EXPECT_TRUE(Journal().empty());
  // Waking is put off, not lost: Awake runs once the copy becomes active.
  a->SetActive(true);
  EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "root:Awake"), 1);
}

TEST_F(Data, SingleModeLoadReplacesAllButSurvivors) {
  ASSERT_TRUE(ctx->scenes().LoadNow(0));
  GameObject* keeper = GameObject::Find("Keeper");
  ASSERT_NE(keeper, nullptr);
  EXPECT_EQ(GameObject::Find("Local")->GetComponent<Recorder>()->target.Get(), keeper);
  SceneManager::DontDestroyOnLoad(keeper);
  // A Ref turns false when its object is destroyed, so it can be tested after the load, where a
  // raw pointer would dangle.
  Ref<GameObject> local(GameObject::Find("Local"));

  SceneManager::LoadScene("Second");
  EXPECT_TRUE(local);  // takes effect at the end of the frame
  ctx->Step(0.02f);
  EXPECT_FALSE(local);
  EXPECT_EQ(GameObject::Find("Keeper"), keeper);
  EXPECT_EQ(SceneManager::GetActiveScene().name, "Second");
  EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, 1);
  GameObject* hero = GameObject::Find("Hero");
  ASSERT_NE(hero, nullptr);
  EXPECT_NEAR(hero->transform().position().y, 4, 1e-6);
  EXPECT_EQ(GameObject::Find("Other")->GetComponent<Recorder>()->target.Get(), GameObject::Find("Hero/arm/hand"));
}

TEST_F(Data, IncludedObjectsBuildInPlaceAndNameTheirFileOnError) {
  // Table/row lies in the included file itself, so the target resolves only if the path is looked
  // up after the include has been built.
  dir.Write("tables/Keeper.json",
            R"({"name": "Table", "components": [{"type": "Recorder", "label": "t", "target": "Table/row"}],
    "children": [{"name": "row"}]})");
  std::string path = dir.Write("inc.json", R"({"objects": [{"include": "tables/Keeper.json"}]})");
  LoadResult r = Loader::LoadSceneFile(*ctx, path);
  ASSERT_TRUE(r.ok()) << r.error;
  EXPECT_EQ(GameObject::Find("Table")->GetComponent<Recorder>()->target.Get(), GameObject::Find("Table/row"));

  dir.Write("tables/Bad.json", R"({"name": "Bad", "components": [{"type": "Recorder", "nope": 1}]})");
  for (const char* bad :
       {R"({"objects": [{"include": "tables/Bad.json"}]})", R"({"objects": [{"include": "../x.json"}]})",
        R"({"objects": [{"include": "tables/Keeper.json", "name": "x"}]})"}) {
    LoadResult e = Loader::LoadSceneFile(*ctx, dir.Write("inc2.json", bad));
    EXPECT_FALSE(e.ok()) << bad;
  }
  EXPECT_NE(Loader::LoadSceneFile(*ctx, dir.Write("inc3.json", R"({"objects": [{"include": "tables/Bad.json"}]})"))
                .error.find("Bad.json: object 'Bad', component 'Recorder', field 'nope'"),
            std::string::npos);
}

TEST_F(Data, AsyncLoadHoldsUntilActivationIsAllowed) {
  auto op = SceneManager::LoadSceneAsync(1);
  // Set before any frame runs, or the load could finish within the five frames. Progress then
  // waits at 0.9, and allowing activation takes effect in the next Step.
  op->allowSceneActivation = false;
  ctx->RunFrames(5, 0.02f);
  EXPECT_FLOAT_EQ(op->progress(), 0.9f);
  EXPECT_FALSE(op->isDone());
  op->allowSceneActivation = true;
  ctx->Step(0.02f);
  EXPECT_TRUE(op->isDone());
  EXPECT_NE(GameObject::Find("Hero"), nullptr);
}

// The name becomes part of the test's name, so it must be unique and hold only characters
// GoogleTest accepts there. The strings are held by pointer and must outlive the tests.
struct LoaderCase {
  const char* name;
  const char* json;
  const char* expect;  // text the error must contain
};

// Ten thousand levels of children, which a recursive build could not survive.
const std::string kDeepChildren = [] {
  // The closings match the openings, so the text is well-formed JSON and the depth limit has to
  // refuse it. LoaderCase keeps only the c_str() pointer, which this namespace-scope string keeps
  // valid.
  std::string s = R"({"objects": [)";
  for (int i = 0; i < 10000; ++i) s += R"({"name": "n", "children": [)";
  s += "{}";
  for (int i = 0; i < 10000; ++i) s += "]}";
  return s + "]}";
}();

// Data already derives from Test, so the second base is WithParamInterface; TestWithParam would
// bring in Test twice.
class LoaderErrors : public Data, public ::testing::WithParamInterface<LoaderCase> {};

TEST_P(LoaderErrors, NameTheFileObjectAndField) {
  const LoaderCase& c = GetParam();
  std::string path = dir.Write("bad.json", c.json);
  LoadResult r = Loader::LoadSceneFile(*ctx, path);
  EXPECT_FALSE(r.ok());
  EXPECT_NE(r.error.find("bad.json"), std::string::npos) << r.error;
  EXPECT_NE(r.error.find(c.expect), std::string::npos) << r.error;
  // The fixture loads no scene itself, so a root found here would come from the failed load.
  EXPECT_TRUE(ctx->Roots().empty());  // nothing half-built stays behind
  EXPECT_TRUE(Journal().empty());
}

// The two huge positions fail at different stages: 1e999 is beyond a double and is refused as
// JSON, while 1e300 parses but does not fit a float, whose limit is about 3.4e38. Likewise
// 4294967296 is 2^32, one more than 32 bits can hold. The spelling "lable" must stay, as it is the
// unknown field being tested.
INSTANTIATE_TEST_SUITE_P(
    Cases, LoaderErrors,
    ::testing::Values(
        LoaderCase{"UnknownType", R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})",
                   "object 'A', component 'Nope': unknown component type"},
        LoaderCase{
            "UnknownField",
            R"({"objects": [{"name": "A", "children": [{"name": "B", "components": [{"type": "Recorder", "lable": "x"}]}]}]})",
            "object 'A/B', component 'Recorder', field 'lable': unknown field"},
        LoaderCase{"WrongFieldType",
                   R"({"objects": [{"name": "A", "components": [{"type": "Recorder", "number": "7"}]}]})",
                   "field 'number': expected a number"},
        LoaderCase{"FloatForInt",
                   R"({"objects": [{"name": "A", "components": [{"type": "Recorder", "number": 1.5}]}]})",
                   "expected an integer"},
        LoaderCase{"BadReference",
                   R"({"objects": [{"name": "A", "components": [{"type": "Recorder", "target": "Z/q"}]}]})",
                   "field 'target': no object at path 'Z/q'"},
        LoaderCase{"MissingTemplate", R"({"objects": [{"template": "Ghost"}]})", "template 'Ghost' not found"},
        LoaderCase{"UnknownObjectKey", R"({"objects": [{"name": "A", "colour": 1}]})", "unknown key 'colour'"},
        LoaderCase{"BadLayer", R"({"objects": [{"name": "A", "layer": 40}]})", "\"layer\" must be an integer"},
        LoaderCase{"FloatOverflow", R"({"objects": [{"name": "A", "position": [1e300, 0]}]})",
                   "expected finite numbers"},
        LoaderCase{"IntOverflow",
                   R"({"objects": [{"name": "A", "components": [{"type": "Recorder", "number": 4294967296}]}]})",
                   "integer out of range"},
        LoaderCase{"NotJson", R"({"objects": [)", "not valid JSON"},
        LoaderCase{"HugeNumber", R"({"objects": [{"name": "A", "position": [1e999, 0]}]})", "not valid JSON"},
        LoaderCase{"NoObjects", R"({"name": "x"})", "needs an \"objects\" array"},
        LoaderCase{"DeepChildren", kDeepChildren.c_str(), "objects nest more than 64 levels deep"}),
    [](const ::testing::TestParamInfo<LoaderCase>& c) { return std::string(c.param.name); });

}  // namespace
