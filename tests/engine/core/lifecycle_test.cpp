/*
 * Drives scene objects through a Context and checks the order of behaviour hooks, the moment
 * handles go empty, and how transform values compose. The hook tests attach Recorder components
 * that append "label:Hook" lines to a shared journal, advance frames with Step, then compare the
 * drained lines with an exact list. Lines left undrained turn up in the next comparison, so
 * several tests take and drop their set-up lines first. The handle and transform tests use no
 * journal, and each builds its own Context before creating objects.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "common/recorder.h"
#include "engine/context.h"
#include "engine/log.h"

using namespace engine;
using testing_support::Journal;
using testing_support::Recorder;

namespace {

// The journal and the log are shared between tests, so both are emptied before each one; otherwise
// earlier text could satisfy Log::Contains or break a list comparison. The Context is a member, so
// gtest gives every test a fresh one, already built when SetUp runs.
class Lifecycle : public ::testing::Test {
 protected:
  void SetUp() override {
    Journal().clear();
    Log::Clear();
  }
  // On an active object Awake and OnEnable run inside AddComponent and are journalled under "?",
  // because the label is assigned after it returns. On an inactive object they wait for activation
  // and carry the label.
  Recorder* Add(GameObject* o, const std::string& label) {
    auto* r = o->AddComponent<Recorder>();
    r->label = label;
    return r;
  }
  // Copies the journal before clearing it, so the caller sees only what was written since the last
  // call.
  std::vector<std::string> Take() {
    auto j = Journal();
    Journal().clear();
    return j;
  }
  Context ctx;
};

using Lines = std::vector<std::string>;

TEST_F(Lifecycle, HooksRunInOrderAcrossFrames) {
  GameObject* o = GameObject::Create("A");
  // AddComponent on an active object wakes it at once, as the label is set afterwards.
  auto* r = o->AddComponent<Recorder>();
  EXPECT_EQ(Take(), (Lines{"?:Awake", "?:OnEnable"}));
  r->label = "a";
  ctx.Step(0.02f);
  EXPECT_EQ(Take(), (Lines{"a:Start", "a:FixedUpdate", "a:Update", "a:LateUpdate"}));
  o->SetActive(false);
  o->SetActive(true);
  // Destroy is deferred: the next list holds only the two lines of the toggle. The object still
  // gets a full set of frame hooks in the following Step before its teardown, and re-enabling does
  // not bring a second Start.
  Destroy(o);
  EXPECT_EQ(Take(), (Lines{"a:OnDisable", "a:OnEnable"}));
  ctx.Step(0.02f);
  EXPECT_EQ(Take(), (Lines{"a:FixedUpdate", "a:Update", "a:LateUpdate", "a:OnDisable", "a:OnDestroy"}));
}

TEST_F(Lifecycle, ObjectCreatedInactiveWakesOnlyWhenActivated) {
  GameObject* parent = GameObject::Create("P");
  parent->SetActive(false);
  // The child itself is left active; its inactive parent alone holds back Awake, even across a
  // whole Step.
  GameObject* child = GameObject::Create("C", &parent->transform());
  Add(child, "c");
  ctx.Step(0.02f);
  EXPECT_TRUE(Take().empty());
  parent->SetActive(true);
  EXPECT_EQ(Take(), (Lines{"c:Awake", "c:OnEnable"}));
  ctx.Step(0.02f);
  EXPECT_EQ(Take().front(), "c:Start");
}

TEST_F(Lifecycle, DisabledComponentIsAwokenButNotEnabledOrStarted) {
  GameObject* o = GameObject::Create("A");
  o->SetActive(false);
  auto* r = Add(o, "a");
  // Must come before activation: the object then wakes the component but skips OnEnable, and Start
  // waits for the first frame after it is enabled.
  r->SetEnabled(false);
  o->SetActive(true);
  ctx.Step(0.02f);
  EXPECT_EQ(Take(), (Lines{"a:Awake"}));
  r->SetEnabled(true);
  ctx.Step(0.02f);
  EXPECT_EQ(Take(), (Lines{"a:OnEnable", "a:Start", "a:FixedUpdate", "a:Update", "a:LateUpdate"}));
}

TEST_F(Lifecycle, BehaviourDisabledDuringATickIsNotCalledLaterInThatTick) {
  GameObject* o = GameObject::Create("A");
  auto* first = Add(o, "first");
  auto* second = Add(o, "second");
  // A zero step runs no FixedUpdate, so the lists below hold only Update and LateUpdate. This
  // first frame also uses up the Start calls.
  ctx.Step(0.0f);
  Take();
  first->onUpdate = [second](Recorder&) { second->SetEnabled(false); };
  ctx.Step(0.0f);
  // OnDisable is journalled in the middle of the Update phase because SetEnabled calls it at once.
  // The second behaviour then misses both its Update and its LateUpdate.
  EXPECT_EQ(Take(), (Lines{"first:Update", "second:OnDisable", "first:LateUpdate"}));
}

TEST_F(Lifecycle, ObjectsCreatedDuringATickStartOnTheNextPhase) {
  GameObject* o = GameObject::Create("A");
  auto* a = Add(o, "a");
  ctx.Step(0.0f);
  Take();
  a->onUpdate = [this](Recorder& self) {
    self.onUpdate = nullptr;
    Add(GameObject::Create("B"), "b");
  };
  ctx.Step(0.0f);
  // The new behaviour wakes inside AddComponent, before its label is set.
  EXPECT_EQ(Take(), (Lines{"a:Update", "?:Awake", "?:OnEnable", "a:LateUpdate"}));
  ctx.Step(0.0f);
  // The newcomer's Start comes before any Update of this frame, and within a phase the older
  // behaviour goes first.
  EXPECT_EQ(Take(), (Lines{"b:Start", "a:Update", "b:Update", "a:LateUpdate", "b:LateUpdate"}));
}

TEST_F(Lifecycle, SelfDestroyNowInsideUpdateIsSafe) {
  GameObject* o = GameObject::Create("A");
  Add(o, "a")->onUpdate = [](Recorder& self) { DestroyImmediate(&self.gameObject()); };
  Add(GameObject::Create("B"), "b");
  Take();
  ctx.Step(0.0f);
  auto j = Take();
  // The teardown lines sit between the two Updates, as DestroyImmediate does not wait for the end
  // of the frame. The destroyed behaviour gets no LateUpdate, while the next one in the list is
  // neither skipped nor called twice.
  EXPECT_EQ(j, (Lines{"a:Start", "b:Start", "a:Update", "a:OnDisable", "a:OnDestroy", "b:Update", "b:LateUpdate"}));
  ctx.Step(0.0f);
  EXPECT_EQ(Take(), (Lines{"b:Update", "b:LateUpdate"}));
}

TEST_F(Lifecycle, ExceptionInAHookIsLoggedAndTheFrameGoesOn) {
  Add(GameObject::Create("A"), "a")->onUpdate = [](Recorder&) { throw std::runtime_error("boom"); };
  Add(GameObject::Create("B"), "b");
  ctx.Step(0.0f);
  EXPECT_TRUE(Log::Contains("boom"));
  auto j = Take();
  // The second object comes after the throwing one, so its Update shows that the exception did not
  // cut the phase short.
  EXPECT_NE(std::find(j.begin(), j.end(), "b:Update"), j.end());
}

TEST_F(Lifecycle, QuitAndPauseReachLiveBehaviours) {
  struct Listener : Behaviour {
    int quits = 0;
    std::vector<bool> pauses;
    void OnApplicationQuit() override { ++quits; }
    void OnApplicationPause(bool p) override { pauses.push_back(p); }
  };
  auto* l = GameObject::Create("L")->AddComponent<Listener>();
  auto* off = GameObject::Create("Off")->AddComponent<Listener>();
  // Disabled but not destroyed: the quit notice must pass it by.
  off->SetEnabled(false);
  ctx.NotifyApplicationPause(true);
  ctx.NotifyApplicationPause(false);
  ctx.NotifyApplicationQuit();
  EXPECT_EQ(l->quits, 1);
  EXPECT_EQ(l->pauses, (std::vector<bool>{true, false}));
  EXPECT_EQ(off->quits, 0);
}

TEST(Handles, ReadAsNoneAfterDeferredAndImmediateDestroy) {
  Context ctx;
  GameObject* a = GameObject::Create("A");
  GameObject* b = GameObject::Create("B");
  GameObject* child = GameObject::Create("child", &a->transform());
  auto* comp = b->AddComponent<Recorder>();
  Ref<GameObject> ra(a), rb(b), rc(child);
  Ref<Recorder> rcomp(comp);
  // A handle to the base type made from a derived one must go empty together with it.
  Ref<Component> asBase = rcomp;

  Destroy(a);
  EXPECT_TRUE(ra);  // deferred to the end of the frame
  ctx.Step(0.0f);
  EXPECT_FALSE(ra);
  EXPECT_FALSE(rc);  // children go with their parent
  EXPECT_EQ(ra.Get(), nullptr);

  // The cast selects the component rather than its object, so the owner's handle stays valid
  // below.
  Destroy(static_cast<Component*>(comp));
  ctx.Step(0.0f);
  EXPECT_FALSE(rcomp);
  EXPECT_FALSE(asBase);
  EXPECT_TRUE(rb);
  EXPECT_EQ(b->GetComponent<Recorder>(), nullptr);

  DestroyImmediate(b);
  EXPECT_FALSE(rb);
  EXPECT_EQ(GameObject::Find("B"), nullptr);
}

TEST(Transforms, WorldPoseComposesThroughParentsAndMirror) {
  Context ctx;
  GameObject* p = GameObject::Create("P");
  p->transform().SetPosition({1, 2});
  p->transform().SetLocalRotation(90);
  p->transform().SetLocalScale({2, 2, 1});
  GameObject* c = GameObject::Create("C", &p->transform());
  c->transform().SetLocalPosition({1, 0});
  // Scale, then rotation, then translation: local (1, 0) doubles to (2, 0), turns by 90 degrees to
  // (0, 2), and moves by (1, 2) to (1, 4).
  Vec3 w = c->transform().position();
  EXPECT_NEAR(w.x, 1, 1e-5);
  EXPECT_NEAR(w.y, 4, 1e-5);
  c->transform().SetPosition({5, 5});
  // Setting a world position must store the matching local one. Here the offset (4, 3) turns back
  // to (3, -4) and halves to (1.5, -2).
  Vec3 back = p->transform().InverseTransformPoint({5, 5});
  EXPECT_NEAR(c->transform().localPosition().x, back.x, 1e-5);
  EXPECT_NEAR(c->transform().position().x, 5, 1e-4);

  c->transform().SetRotation(30);
  EXPECT_NEAR(c->transform().rotation(), 30, 1e-4);
  p->transform().SetLocalMirrored(true);
  EXPECT_TRUE(c->transform().mirrored());
  // A mirrored parent reverses the sense of rotation, so the setter has to allow for it if the
  // world angle is to read back as 45.
  c->transform().SetRotation(45);
  EXPECT_NEAR(c->transform().rotation(), 45, 1e-4);
  c->transform().SetRight({0, 1});
  Vec3 r = c->transform().right();
  EXPECT_NEAR(r.x, 0, 1e-5);
  EXPECT_NEAR(r.y, 1, 1e-5);

  // Re-parenting keeps the world pose.
  Vec3 before = c->transform().position();
  c->transform().SetParent(nullptr);
  EXPECT_NEAR(c->transform().position().x, before.x, 1e-4);
  EXPECT_NEAR(c->transform().position().y, before.y, 1e-4);
}

TEST(Transforms, FindsByPathAndRefusesCycles) {
  Context ctx;
  GameObject* a = GameObject::Create("a");
  GameObject* b = GameObject::Create("b", &a->transform());
  GameObject* c = GameObject::Create("c", &b->transform());
  EXPECT_EQ(a->transform().Find("b/c"), &c->transform());
  EXPECT_EQ(GameObject::Find("a/b/c"), c);
  EXPECT_EQ(a->transform().Find("b/x"), nullptr);
  c->SetTag("People");
  EXPECT_EQ(GameObject::FindWithTag("People"), c);
  // Putting the root under its own grandchild would close a loop; the call leaves the hierarchy as
  // it was, so the parent stays null.
  a->transform().SetParent(&c->transform());
  EXPECT_EQ(a->transform().parent(), nullptr);
  EXPECT_TRUE(Log::Contains("SetParent refused"));
}

// World values are kept between reads: every edit of an ancestor, or a move to another parent,
// must reach a grandchild read just before, bit for bit as a fresh tree computes them.
TEST(Transforms, KeptWorldValuesFollowEveryEditAbove) {
  Context ctx;
  struct Tree {
    Transform *root, *mid, *leaf, *other;
  };
  // Builds root, mid and leaf as a chain, plus a separate root as a new parent. Two calls give
  // equal values, so trees differ only in what was read or edited.
  auto make = [](const char* name) {
    GameObject* r = GameObject::Create(name);
    r->transform().SetPosition({1, 2});
    r->transform().SetLocalRotation(30);
    GameObject* m = GameObject::Create("mid", &r->transform());
    m->transform().SetLocalPosition({0.5f, -1});
    m->transform().SetLocalScale({1.5f, 0.5f, 1});
    GameObject* l = GameObject::Create("leaf", &m->transform());
    l->transform().SetLocalPosition({2, 1});
    l->transform().SetLocalRotation(-20);
    GameObject* o = GameObject::Create("other");
    o->transform().SetPosition({-3, 4});
    o->transform().SetLocalRotation(200);
    return Tree{&r->transform(), &m->transform(), &l->transform(), &o->transform()};
  };
  struct Edit {
    const char* what;
    // A plain function pointer suffices because the lambdas capture nothing; each edit reaches the
    // tree through its argument.
    void (*apply)(Tree&);
  };
  const Edit edits[] = {
      {"root moved",
       [](Tree& t) {
         t.root->SetLocalPosition({4, -1});
       }},
      {"root turned", [](Tree& t) { t.root->SetLocalRotation(75); }},
      {"mid scaled",
       [](Tree& t) {
         t.mid->SetLocalScale({0.25f, 2, 1});
       }},
      {"mid mirrored", [](Tree& t) { t.mid->SetLocalMirrored(true); }},
      {"mid posed at once",
       [](Tree& t) {
         t.mid->SetLocalPositionAndRotation({1, 1}, 10);
       }},
      {"mid re-parented keeping its pose", [](Tree& t) { t.mid->SetParent(t.other); }},
      {"mid re-parented as it is", [](Tree& t) { t.mid->SetParent(t.other, false); }},
      {"mid made a root", [](Tree& t) { t.mid->SetParent(nullptr, false); }},
      {"leaf moved in world",
       [](Tree& t) {
         t.leaf->SetPosition({7, 7});
       }},
  };
  // Compares the stored bits, which is stricter than float equality: 0 and -0 compare equal as
  // floats but differ here.
  auto bits = [](float f) {
    std::uint32_t u;
    std::memcpy(&u, &f, 4);
    return u;
  };
  for (const Edit& e : edits) {
    // Only the first tree is read before the edit. The other has no earlier values to go stale, so
    // it serves as the reference.
    Tree read = make("read"), fresh = make("fresh");
    const std::uint32_t version = read.leaf->version();
    (void)read.leaf->position(), (void)read.leaf->rotation(), (void)read.leaf->mirrored();
    e.apply(read);
    e.apply(fresh);
    // The leaf's version has to change even when the edit was made to an ancestor and not to the
    // leaf.
    EXPECT_NE(read.leaf->version(), version) << e.what;
    const Vec3 a = read.leaf->TransformPoint({0.3f, 0.7f, 0}), b = fresh.leaf->TransformPoint({0.3f, 0.7f, 0});
    EXPECT_EQ(bits(a.x), bits(b.x)) << e.what;
    EXPECT_EQ(bits(a.y), bits(b.y)) << e.what;
    EXPECT_EQ(bits(read.leaf->rotation()), bits(fresh.leaf->rotation())) << e.what;
    EXPECT_EQ(read.leaf->mirrored(), fresh.leaf->mirrored()) << e.what;
  }
}

}  // namespace

namespace {

// The frame hooks a type overrides decide which tick lists it joins; an override the engine
// cannot name (protected) still counts, and so does one inherited from a base.
class Quiet : public Behaviour {
 public:
  void Start() override { ++starts; }
  int starts = 0;
};
class HiddenUpdate : public Behaviour {
 public:
  int updates = 0;

 protected:
  void Update() override { ++updates; }
};
class InheritsUpdate : public HiddenUpdate {};

TEST_F(Lifecycle, OnlyTheFrameHooksATypeOverridesAreTicked) {
  EXPECT_EQ(Component::TicksOf<Quiet>(), 0u);
  EXPECT_EQ(Component::TicksOf<Recorder>(), unsigned{Component::kTickAll});
  GameObject* o = GameObject::Create("A");
  auto* quiet = o->AddComponent<Quiet>();
  auto* hidden = o->AddComponent<HiddenUpdate>();
  auto* inherits = o->AddComponent<InheritsUpdate>();
  EXPECT_EQ(quiet->ticks(), 0u);
  ctx.RunFrames(3, 0.02f);
  // Joining no tick list does not cost a behaviour its Start, which still runs once over the three
  // frames.
  EXPECT_EQ(quiet->starts, 1);
  EXPECT_EQ(hidden->updates, 3);
  EXPECT_EQ(inherits->updates, 3);
}

}  // namespace
