// The lifecycle contract: creation order, Start before the first Update, deferred destruction,
// activation and enable callbacks, build scopes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Runtime.h"

namespace {

// Pins down the order of component callbacks by recording them as strings. A Probe appends its id
// and the callback name to the list this pointer refers to; the fixture points it at its own
// vector in SetUp, and a null pointer switches recording off. Tests drive the runtime with object
// calls and Step, then use Take to fetch and empty the record, so a comparison covers just what
// happened since the previous Take. The prefab, slot-reuse and root tests look at the objects
// directly instead.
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
  // The runtime is a fixture member and is destroyed after this, when probes may still be alive.
  // With the pointer cleared, callbacks from that point on are not recorded.
  void TearDown() override { gCalls = nullptr; }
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
  // Awake and OnEnable run as a pair per object, a before b. Start, Update and LateUpdate then
  // each go through both objects before the next phase begins.
  EXPECT_EQ(Take(), (V{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable", "a.Start", "b.Start", "a.Update",
                       "b.Update", "a.LateUpdate", "b.LateUpdate"}));
  rt.Step();
  EXPECT_EQ(Take(), (V{"a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate"}));
}

TEST_F(LifecycleTest, InactiveObjectWakesOnFirstActivationAndStartsBeforeItsFirstUpdate) {
  bk::GameObject* o = rt.CreateObject("o");
  o->SetActive(false);
  // Adding a component to an inactive object runs no callback. Awake waits for the first
  // activation and then runs inside SetActive, before any step.
  o->AddComponent<Probe>("o");
  rt.Step();
  EXPECT_TRUE(Take().empty());
  o->SetActive(true);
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
  // Switched off while the parent is already off, the child gets no second OnDisable, and its own
  // flag keeps it off when the parent returns.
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
  rt.Step();
  Take();
  rt.Destroy(p);
  EXPECT_TRUE(hp) << "still alive until the frame ends";
  rt.Step();
  // The destroy request came between frames, so both objects still get one full frame. Then the
  // whole subtree is disabled before any of it is destroyed, parent before child each time.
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
    r.DontDestroyOnLoad(keep);
  });
  rt.RegisterScene("B", [](bk::Runtime& r, bk::Scene&) { r.CreateObject("b")->AddComponent<Probe>("b"); });
  rt.LoadSceneAsync("A");
  rt.Step();
  EXPECT_EQ(rt.ActiveSceneName(), "A");
  rt.LoadSceneAsync("Nowhere");
  EXPECT_TRUE(rt.log().Contains("'Nowhere' is not part of the build"));
  rt.Step();
  EXPECT_EQ(rt.ActiveSceneName(), "A");
  Take();
  rt.LoadSceneAsync("B");
  rt.Step();
  EXPECT_EQ(rt.ActiveSceneName(), "B");
  auto got = Take();
  // Compares the first four entries, because callbacks from the rest of that frame follow them.
  // The old scene is torn down before the new one wakes, and keep shows no OnDisable among them.
  EXPECT_EQ(V(got.begin(), got.begin() + 4), (V{"a.OnDisable", "a.OnDestroy", "b.Awake", "b.OnEnable"}));
  EXPECT_NE(rt.FindObject("keep"), nullptr);
  EXPECT_EQ(rt.FindObject("a"), nullptr);
}

TEST_F(LifecycleTest, InstantiateWakesAfterTheBuilderSetFields) {
  struct Configured : bk::Behaviour {
    int value = 0;
    int seenInAwake = -1;
    void Awake() override { seenInAwake = value; }
  };
  // The builder sets value after AddComponent returns. If Awake ran inside AddComponent it would
  // see 0, so reading 7 shows that it waits until the builder is done.
  bk::Prefab prefab{"thing", [](bk::GameObject& root) { root.AddComponent<Configured>()->value = 7; }};
  bk::GameObject* parent = rt.CreateObject("parent");
  bk::GameObject* a = rt.Instantiate(prefab, parent);
  bk::GameObject* b = rt.Instantiate(prefab, parent);
  EXPECT_EQ(a->GetComponent<Configured>()->seenInAwake, 7);
  EXPECT_NE(a, b);
  EXPECT_EQ(parent->children().size(), 2u);
  // Both instances share the name, and Find returns the earlier one.
  EXPECT_EQ(parent->Find("thing"), a);
}

TEST_F(LifecycleTest, DisablingAComponentCallsOnDisableAndSkipsUpdates) {
  auto* p = rt.CreateObject("o")->AddComponent<Probe>("o");
  rt.Step();
  Take();
  p->SetEnabled(false);
  rt.Step();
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
  // A handle that knew just the slot could now resolve to b. It has to tell the old occupant from
  // the new one.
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
  EXPECT_EQ(rt.ActiveScene()->Roots(), (std::vector<bk::GameObject*>{a, b}));
}
}  // namespace
