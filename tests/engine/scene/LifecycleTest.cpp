// The lifecycle contract: creation order, Start before the first Update, deferred destruction,
// activation and enable callbacks, build scopes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Runtime.h"

namespace {

// Records lifecycle callbacks as lines such as "a.Awake" and compares whole sequences with the
// expected ones. Probe writes through this global pointer, which the LifecycleTest fixture aims at
// its own vector, so probes made inside scene builders need no wiring. A test acts on the Runtime,
// steps it where a change is deferred, then calls Take, which also empties the record so that the
// next comparison starts clean. The tests outside the fixture make their own Runtime and use small
// Behaviour types to check handles, lookups, parenting and refused loads.
std::vector<std::string>* gCalls = nullptr;

class Probe : public bk::Behaviour {
 public:
  explicit Probe(std::string id) : id_(std::move(id)) {}
  void Awake() override { Log("Awake"); }
  void OnEnable() override { Log("OnEnable"); }
  void Start() override { Log("Start"); }
  void Update() override { Log("Update"); }
  void LateUpdate() override { Log("LateUpdate"); }
  void OnDisable() override {
    Behaviour::OnDisable();
    Log("OnDisable");
  }
  void OnDestroy() override { Log("OnDestroy"); }

 private:
  void Log(const char* what) {
    // A null pointer turns recording off, so a probe may outlive the part of the test that
    // listens.
    if (gCalls) gCalls->push_back(id_ + "." + what);
  }
  std::string id_;
};

class LifecycleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gCalls = &calls;
    rt.log().SetEcho(false);
  }
  // Runs before the fixture's members are destroyed, so callbacks made while the Runtime goes down
  // record nothing.
  void TearDown() override { gCalls = nullptr; }
  // Returns the calls since the last Take. Several tests call it just to drop the setup's
  // callbacks before the step they are about.
  std::vector<std::string> Take() {
    auto out = calls;
    calls.clear();
    return out;
  }
  std::vector<std::string> calls;
  bk::Runtime rt;
};

using V = std::vector<std::string>;

TEST_F(LifecycleTest, BuildScopeWakesInCreationOrderThenStartThenUpdates) {
  rt.RegisterScene("S", [](bk::Runtime& r, bk::Scene&) {
    r.CreateObject("a")->AddComponent<Probe>("a");
    r.CreateObject("b")->AddComponent<Probe>("b");
  });
  rt.LoadSceneAsync("S");
  EXPECT_TRUE(Take().empty()) << "a load swaps at the start of the next frame, not at once";
  rt.Step();
  // Awake and OnEnable come as a pair per object, but Start, Update and LateUpdate each run for
  // all objects before the next phase begins.
  EXPECT_EQ(Take(), (V{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable", "a.Start", "b.Start", "a.Update",
                       "b.Update", "a.LateUpdate", "b.LateUpdate"}));
  rt.Step();
  EXPECT_EQ(Take(), (V{"a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate"}));
}

TEST_F(LifecycleTest, InactiveObjectWakesOnFirstActivationAndStartsBeforeItsFirstUpdate) {
  bk::GameObject* o = rt.CreateObject("o");
  // The object is switched off before the probe is added; on an active object the probe would wake
  // without waiting for SetActive.
  o->SetActive(false);
  o->AddComponent<Probe>("o");
  rt.Step();
  EXPECT_TRUE(Take().empty());
  o->SetActive(true);
  // Waking happens inside SetActive itself, with no Step in between, while Start waits for the
  // next frame.
  EXPECT_EQ(Take(), (V{"o.Awake", "o.OnEnable"}));
  rt.Step();
  EXPECT_EQ(Take(), (V{"o.Start", "o.Update", "o.LateUpdate"}));
  o->SetActive(false);
  o->SetActive(true);
  EXPECT_EQ(Take(), (V{"o.OnDisable", "o.OnEnable"})) << "Awake and Start happen once";
}

TEST_F(LifecycleTest, ParentDeactivationDisablesChildrenAndKeepsTheirOwnFlag) {
  bk::GameObject* p = rt.CreateObject("p");
  bk::GameObject* c = rt.CreateObject("c", p);
  c->AddComponent<Probe>("c");
  Take();
  p->SetActive(false);
  EXPECT_FALSE(c->activeInHierarchy());
  EXPECT_TRUE(c->activeSelf());
  EXPECT_EQ(Take(), (V{"c.OnDisable"}));
  // The child is already inactive through its parent, so clearing its own flag brings no second
  // OnDisable. It does keep the child off when the parent returns.
  c->SetActive(false);
  p->SetActive(true);
  EXPECT_TRUE(Take().empty()) << "a child switched off itself stays off";
}

TEST_F(LifecycleTest, DestroyIsDeferredToTheEndOfTheFrameAndHandlesEmpty) {
  bk::GameObject* p = rt.CreateObject("p");
  p->AddComponent<Probe>("p");
  bk::GameObject* c = rt.CreateObject("c", p);
  auto* probe = c->AddComponent<Probe>("c");
  bk::Handle<bk::GameObject> hp(p);
  bk::Handle<Probe> hc(probe);
  // Uses up the first frame, so that Start does not appear in the sequence compared below.
  rt.Step();
  Take();
  rt.Destroy(p);
  EXPECT_TRUE(hp) << "still alive until the frame ends";
  rt.Step();
  // Objects waiting for destruction still get this frame's Update and LateUpdate. The child goes
  // with its parent, and both are disabled before either gets OnDestroy.
  EXPECT_EQ(Take(), (V{"p.Update", "c.Update", "p.LateUpdate", "c.LateUpdate", "p.OnDisable", "c.OnDisable",
                       "p.OnDestroy", "c.OnDestroy"}));
  EXPECT_FALSE(hp);
  EXPECT_FALSE(hc);
  EXPECT_EQ(rt.FindObject("c"), nullptr);
}

TEST_F(LifecycleTest, SceneSwapDestroysOldObjectsKeepsPersistentOnesAndIgnoresUnknownNames) {
  rt.RegisterScene("A", [](bk::Runtime& r, bk::Scene&) {
    r.CreateObject("a")->AddComponent<Probe>("a");
    bk::GameObject* keep = r.CreateObject("keep");
    keep->AddComponent<Probe>("keep");
    // Takes the object out of scene A's fate, so it is still found after B replaces A.
    r.DontDestroyOnLoad(keep);
  });
  rt.RegisterScene("B", [](bk::Runtime& r, bk::Scene&) { r.CreateObject("b")->AddComponent<Probe>("b"); });
  rt.LoadSceneAsync("A");
  rt.Step();
  EXPECT_EQ(rt.ActiveSceneName(), "A");
  // An unknown name is reported in the log at once, and the following Step leaves scene A running.
  rt.LoadSceneAsync("Nowhere");
  EXPECT_TRUE(rt.log().Contains("'Nowhere' is not part of the build"));
  rt.Step();
  EXPECT_EQ(rt.ActiveSceneName(), "A");
  Take();
  rt.LoadSceneAsync("B");
  rt.Step();
  EXPECT_EQ(rt.ActiveSceneName(), "B");
  auto got = Take();
  // Only the first four calls are compared, because the updates of "keep" and the start of "b"
  // follow them. The old scene is fully destroyed before the new one wakes, and "keep" gets no
  // OnDisable.
  EXPECT_EQ(V(got.begin(), got.begin() + 4), (V{"a.OnDisable", "a.OnDestroy", "b.Awake", "b.OnEnable"}));
  EXPECT_NE(rt.FindObject("keep"), nullptr);
  EXPECT_EQ(rt.FindObject("a"), nullptr);
}

TEST_F(LifecycleTest, InstantiateWakesAfterTheBuilderSetFields) {
  struct Configured : bk::Behaviour {
    int value = 0;
    int seenInAwake = -1;
    // Copies the field as Awake finds it. If Awake ran inside AddComponent, before the builder's
    // assignment, it would see 0 instead of 7.
    void Awake() override { seenInAwake = value; }
  };
  bk::Prefab prefab{"thing", [](bk::GameObject& root) { root.AddComponent<Configured>()->value = 7; }};
  bk::GameObject* parent = rt.CreateObject("parent");
  bk::GameObject* a = rt.Instantiate(prefab, parent);
  bk::GameObject* b = rt.Instantiate(prefab, parent);
  EXPECT_EQ(a->GetComponent<Configured>()->seenInAwake, 7);
  EXPECT_NE(a, b);
  EXPECT_EQ(parent->children().size(), 2u);
  // Both instances have the prefab's name; Find returns the one made first.
  EXPECT_EQ(parent->Find("thing"), a);
}

TEST_F(LifecycleTest, DisablingAComponentCallsOnDisableAndSkipsUpdates) {
  auto* p = rt.CreateObject("o")->AddComponent<Probe>("o");
  rt.Step();
  Take();
  p->SetEnabled(false);
  rt.Step();
  // One OnDisable and nothing else: the Step after it runs neither Update nor LateUpdate on a
  // disabled component.
  EXPECT_EQ(Take(), (V{"o.OnDisable"}));
}

TEST(Handle, ReadsEmptyAfterDestructionEvenWhenTheSlotIsReused) {
  bk::Runtime rt;
  bk::GameObject* a = rt.CreateObject("a");
  bk::Handle<bk::GameObject> h(a);
  rt.Destroy(a);
  rt.Step();
  EXPECT_FALSE(h);
  bk::GameObject* b = rt.CreateObject("b");  // likely reuses a's slot
  // Asked again now that another object may occupy the slot. A handle that remembered only the
  // slot would take b for its old target.
  EXPECT_FALSE(h);
  EXPECT_EQ(bk::Handle<bk::GameObject>(b).Get(), b);
  EXPECT_FALSE(bk::Handle<bk::GameObject>());
}

}  // namespace

namespace {
TEST(SceneRoots, AreTheParentlessObjectsInCreationOrder) {
  bk::Runtime rt;
  bk::GameObject* a = rt.CreateObject("a");
  rt.CreateObject("child", a);
  bk::GameObject* b = rt.CreateObject("b");
  // The child is left out although it was created between the two roots.
  EXPECT_EQ(rt.ActiveScene()->Roots(), (std::vector<bk::GameObject*>{a, b}));
}
}  // namespace

namespace {

// Overrides OnDisable without calling the base, as a game class may.
class Forgetful : public bk::Behaviour {
 public:
  // Never finishes by itself, so if it is no longer running, something stopped it.
  bk::Routine Forever() {
    for (;;) co_await bk::NextFrame();
  }
  int disables = 0;

 protected:
  void OnDisable() override { ++disables; }
};

TEST(DisableContract, RoutinesStopHoweverTheComponentIsDisabledWhateverItsOnDisableDoes) {
  struct Case {
    const char* how;
    // A plain function pointer is enough, since the lambdas below capture nothing.
    void (*disable)(Forgetful&);
  };
  const Case cases[] = {
      {"component disabled", [](Forgetful& f) { f.SetEnabled(false); }},
      {"object deactivated", [](Forgetful& f) { f.gameObject().SetActive(false); }},
      {"parent deactivated", [](Forgetful& f) { f.gameObject().parent()->SetActive(false); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    bk::Runtime rt;
    rt.log().SetEcho(false);
    // The object gets a parent in each case, because the third one reaches for parent() and would
    // otherwise have nothing to deactivate.
    auto* f = rt.CreateObject("child", rt.CreateObject("parent"))->AddComponent<Forgetful>();
    rt.Step();
    const bk::RoutineHandle h = f->StartRoutine(f->Forever());
    ASSERT_TRUE(rt.scheduler().IsRunning(h));
    c.disable(*f);
    EXPECT_EQ(f->disables, 1);
    // The routine has stopped as soon as the disabling call returns, before any Step. The
    // scheduler's live count is checked only after one.
    EXPECT_FALSE(rt.scheduler().IsRunning(h));
    rt.Step();
    EXPECT_EQ(rt.scheduler().LiveCount(), 0u);
  }
}

// A small family for the handle and lookup tests: Derived is a Base, while Other shares only
// Behaviour with them.
struct Base : bk::Behaviour {};
struct Derived : Base {};
struct Other : bk::Behaviour {};

TEST(Handle, ConvertsImplicitlyOnlyUpwardAndDowncastsExplicitlyWithACheck) {
  static_assert(std::is_convertible_v<bk::Handle<Derived>, bk::Handle<Base>>);
  static_assert(std::is_convertible_v<bk::Handle<Derived>, bk::Handle<bk::Component>>);
  static_assert(!std::is_convertible_v<bk::Handle<Base>, bk::Handle<Derived>>);
  // Even explicit construction is ruled out for a downcast, which leaves As, with its check at run
  // time, as the way down.
  static_assert(!std::is_constructible_v<bk::Handle<Derived>, bk::Handle<Base>>);
  static_assert(!std::is_constructible_v<bk::Handle<Other>, bk::Handle<Derived>>);

  bk::Runtime rt;
  bk::GameObject* o = rt.CreateObject("o");
  // The handle's static type is Base but its target is a Derived, so As<Derived> finds the same
  // object. The plain Base below yields an empty handle instead.
  bk::Handle<Base> derived(o->AddComponent<Derived>());
  bk::Handle<Base> plain(o->AddComponent<Base>());
  EXPECT_EQ(derived.As<Derived>().Get(), derived.Get());
  EXPECT_FALSE(plain.As<Derived>()) << "a Base is not a Derived";
  EXPECT_FALSE(derived.As<Other>());
  EXPECT_FALSE(bk::Handle<Base>().As<Derived>());
  bk::Handle<bk::Component> up = derived;
  EXPECT_EQ(up.Get(), derived.Get());
  rt.Destroy(o);
  rt.Step();
  EXPECT_FALSE(up.As<Derived>()) << "a destroyed target casts to none";
}

// Lookups are remembered per type: each answer must follow components added and destroyed
// after it was first asked, the empty answer included.
TEST(GetComponent, FollowsComponentsAddedAndDestroyedAfterALookup) {
  bk::Runtime rt;
  bk::GameObject* o = rt.CreateObject("o");
  // Asking while the object has no match sets up the case where an empty answer was given first
  // and must not persist once a component is added.
  EXPECT_EQ(o->GetComponent<Base>(), nullptr);
  auto* derived = o->AddComponent<Derived>();
  EXPECT_EQ(o->GetComponent<Base>(), derived);
  auto* plain = o->AddComponent<Base>();
  EXPECT_EQ(o->GetComponent<Base>(), derived) << "the first match in attachment order";
  EXPECT_EQ(o->GetComponent<Derived>(), derived);
  // Destroys just the component; the object stays, and after the Step the lookup moves on to the
  // next match.
  rt.Destroy(derived);
  rt.Step();
  EXPECT_EQ(o->GetComponent<Base>(), plain);
  EXPECT_EQ(o->GetComponent<Derived>(), nullptr);
  EXPECT_EQ(o->GetComponents<Base>().size(), 1u);
  rt.Destroy(plain);
  rt.Step();
  EXPECT_EQ(o->GetComponent<Base>(), nullptr);
}

TEST(SetParent, ALoopIsRefusedWithAnErrorAndTheParentStays) {
  bk::Runtime rt;
  rt.log().SetEcho(false);
  bk::GameObject* root = rt.CreateObject("root");
  bk::GameObject* a = rt.CreateObject("a", root);
  bk::GameObject* b = rt.CreateObject("b", a);
  bk::GameObject* c = rt.CreateObject("c", b);
  struct Case {
    bk::GameObject* parent;
    const char* why;
  };
  // The tree is root, a, b, c in a single line, so these cover the object itself, its child and
  // its grandchild.
  for (const Case& k : {Case{a, "it is the object itself"}, Case{b, "it lies under the object"},
                        Case{c, "it lies under the object"}}) {
    // The line count taken beforehand proves that each refusal logs exactly one line, and that the
    // last line belongs to this attempt.
    const size_t before = rt.log().Lines().size();
    a->SetParent(k.parent);
    EXPECT_EQ(a->parent(), root);
    ASSERT_EQ(rt.log().Lines().size(), before + 1);
    EXPECT_EQ(rt.log().Lines().back().level, bk::LogLevel::Error);
    EXPECT_NE(rt.log().Lines().back().text.find("'a' cannot go under '" + k.parent->name + "'"), std::string::npos);
    EXPECT_NE(rt.log().Lines().back().text.find(k.why), std::string::npos);
  }
  const size_t before = rt.log().Lines().size();
  c->SetParent(root);  // a real move, and setting the same parent again, log nothing
  c->SetParent(root);
  EXPECT_EQ(c->parent(), root);
  EXPECT_EQ(rt.log().Lines().size(), before);
}

TEST(SceneLoad, AnUnknownNameIsRefusedAndTheSceneStays) {
  bk::Runtime rt;
  rt.log().SetEcho(false);
  rt.RegisterScene("A", [](bk::Runtime&, bk::Scene&) {});
  EXPECT_TRUE(rt.LoadSceneAsync("A"));
  rt.Step();
  EXPECT_FALSE(rt.LoadSceneAsync("Nowhere"));
  // A refused name must leave no load waiting, or the next Step would try to swap scenes.
  EXPECT_FALSE(rt.SceneLoadPending());
  rt.Step();
  EXPECT_EQ(rt.ActiveSceneName(), "A");
}

}  // namespace
