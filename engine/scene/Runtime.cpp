// The frame loop and object lifetime rules.
#include "engine/scene/Runtime.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "engine/core/MainThreadQueue.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Behaviour.h"
#include "engine/store/ProfileStore.h"
#include "engine/ui/EventSystem.h"

namespace bk {
namespace {
// Drives the world one fixed step at a time and decides when objects wake, start and die. Step
// runs the phases in a set order, with scene swaps near the front and deletion after the late
// updates. Creation inside a build scope holds back Awake until the outermost scope closes.
// Destroy only marks and queues; FlushDestroyed later delivers the callbacks, removes raw pointers
// from the runtime's lists and frees the memory. Callbacks may create, destroy or reparent at
// nearly any point, so many loops here work on copies, indexes or handles.
std::vector<Runtime*>& RuntimeStack() {
  static std::vector<Runtime*> stack;
  return stack;
}
// Absorbs rounding in the summed clock: a total that lands a hair short of a due time still
// counts, where a strict compare would delay the call by a frame.
constexpr double kTimeEps = 1e-9;
}  // namespace

// Gives the most recently constructed runtime that still exists, or null when there is none.
Runtime* Runtime::Current() { return RuntimeStack().empty() ? nullptr : RuntimeStack().back(); }

Runtime::Runtime(uint64_t seed) : random_(seed) {
  // Pushed before the services are made, so Current() already answers with this runtime while they
  // are built.
  RuntimeStack().push_back(this);
  store_ = ProfileStore::MemoryOnly(&log_);
  platform_ = std::make_unique<RecordingPlatform>();
  events_ = std::make_unique<EventSystem>(*this);
  active_ = std::make_unique<Scene>("");
  persistent_ = std::make_unique<Scene>("DontDestroyOnLoad");
  // Made now, on the main thread, so other threads never race its creation.
  MainThreadQueue& posted = Service<MainThreadQueue>();
  JoinPhase(FramePhase::MainThreadQueue, [&posted] { posted.Drain(); });
}

Runtime::~Runtime() {
  // Tear the world down with the usual callbacks, then the services it used.
  if (active_) TearDown(std::move(active_));
  if (persistent_) TearDown(std::move(persistent_));
  // Joined work can hold references to services, so it is dropped before they are.
  for (auto& joined : phases_) joined.clear();
  services_.clear();
  while (!serviceOrder_.empty()) serviceOrder_.pop_back();
  // Flushed after the teardown so that anything the OnDestroy callbacks stored is included.
  store_->Flush();
  auto& stack = RuntimeStack();
  // Removed by value, not popped, because runtimes need not be destroyed in reverse order of
  // creation.
  stack.erase(std::remove(stack.begin(), stack.end(), this), stack.end());
}

Runtime::BuildScope::~BuildScope() {
  // Only the outermost scope wakes anything. A prefab instantiated by a scene builder takes the
  // depth from 2 back to 1 and returns here, leaving its components queued until the whole scene
  // is built.
  if (--rt_.buildDepth_ > 0) return;
  // Wake in creation order; components created by these callbacks wake at once.
  std::vector<Component*> pending;
  // Swapped out first, since an Awake that instantiates a prefab opens a new scope and refills
  // pendingWake_ while this loop runs.
  pending.swap(rt_.pendingWake_);
  for (Component* c : pending) rt_.Wake(c);
}

std::vector<GameObject*> Scene::Roots() const {
  std::vector<GameObject*> roots;
  for (auto& o : objects_)
    if (!o->parent() && !o->pendingDestroy()) roots.push_back(o.get());
  return roots;
}

// --- scenes ---

void Runtime::RegisterScene(const std::string& name, SceneBuilder builder) { builders_[name] = std::move(builder); }

bool Runtime::HasScene(const std::string& name) const { return builders_.count(name) != 0; }

std::vector<std::string> Runtime::SceneNames() const {
  std::vector<std::string> out;
  for (auto& [name, b] : builders_) out.push_back(name);
  return out;
}

bool Runtime::LoadSceneAsync(const std::string& name) {
  if (!HasScene(name)) {
    log_.Error("scene '" + name + "' is not part of the build; staying in '" + ActiveSceneName() + "'");
    return false;
  }
  // Only the name is noted; the swap happens in the next Step that reaches it. A second request
  // before then replaces the first.
  pendingScene_ = name;
  return true;
}

const std::string& Runtime::ActiveSceneName() const { return active_ ? active_->name() : noScene_; }

std::vector<Scene*> Runtime::LoadedScenes() const {
  std::vector<Scene*> out;
  if (active_) out.push_back(active_.get());
  if (persistent_) out.push_back(persistent_.get());
  return out;
}

void Runtime::DontDestroyOnLoad(GameObject* object) {
  if (!object || !persistent_) return;
  // The whole tree has to move, because parents and children are kept in the same scene.
  GameObject* root = object;
  while (root->parent()) root = root->parent();
  if (root != object) log_.Warning("DontDestroyOnLoad on '" + object->name + "' keeps its root '" + root->name + "'");
  if (root->scene_ == persistent_.get()) return;
  MoveSubtree(root, persistent_.get());
}

void Runtime::MoveSubtree(GameObject* root, Scene* to) {
  Scene* from = root->scene_;
  const std::vector<GameObject*> subtree = Subtree(root);
  std::unordered_set<GameObject*> moving(subtree.begin(), subtree.end());
  auto& src = from->objects_;
  // Keep creation order in both scenes.
  std::vector<std::unique_ptr<GameObject>> stay;
  for (auto& o : src) {
    if (moving.count(o.get())) {
      // Only the owning pointer moves, so the object's address and raw pointers to it stay valid.
      // Moved objects land after those the target scene already held.
      o->scene_ = to;
      to->objects_.push_back(std::move(o));
    } else {
      stay.push_back(std::move(o));
    }
  }
  src = std::move(stay);
}

void Runtime::SwapScene() {
  const std::string name = std::move(pendingScene_);
  // Cleared before any callback runs, so a load requested during the teardown or the build is kept
  // for the next frame.
  pendingScene_.clear();
  TearDown(std::move(active_));
  active_ = std::make_unique<Scene>(name);
  // The scope closes when this function returns, so onSceneBuilt sees the finished scene before
  // the components made by the builder have had their Awake.
  BuildScope scope(*this);
  builders_[name](*this, *active_);
  if (onSceneBuilt) onSceneBuilt(*active_);
}

void Runtime::TearDown(std::unique_ptr<Scene> scene) {
  if (!scene) return;
  // Objects created by these callbacks in the dying scene die with it: keep retiring until
  // no new ones appear.
  for (size_t done = 0; done < scene->objects_.size();) {
    std::vector<GameObject*> batch;
    for (size_t i = done; i < scene->objects_.size(); ++i) batch.push_back(scene->objects_[i].get());
    // Each pass takes just the objects added since the last one. If 10 objects retire and their
    // callbacks create 2, the next batch holds those 2.
    done = scene->objects_.size();
    for (GameObject* o : batch) o->pendingDestroy_ = true;
    Retire(batch);
  }
  // Must come before the scene is freed, because behaviours_ and pendingWake_ hold raw pointers
  // into it.
  SweepDestroyed();
  scene.reset();
}

std::vector<GameObject*> Runtime::Subtree(GameObject* root) {
  std::vector<GameObject*> out{root};
  // The output doubles as the queue, giving parents before their children: a root with a and b,
  // where a has c, yields root, a, b, c.
  for (size_t i = 0; i < out.size(); ++i)
    for (GameObject* c : out[i]->children_) out.push_back(c);
  return out;
}

void Runtime::Retire(const std::vector<GameObject*>& objects) {
  // Disable everything first, then destroy: OnDestroy may still look at sibling objects.
  // Indexes, not iterators: callbacks may add components.
  for (GameObject* o : objects)
    for (size_t k = 0; k < o->components_.size(); ++k) {
      Component* c = o->components_[k].get();
      // Set before RefreshEnabled, which then finds the component no longer effective and delivers
      // OnDisable if OnEnable had run.
      c->destroyed_ = true;
      o->ForgetLookups();
      c->RefreshEnabled();
    }
  for (GameObject* o : objects)
    for (size_t k = 0; k < o->components_.size(); ++k) {
      // Repeated for components that callbacks added after the first pass had left their object.
      o->components_[k]->destroyed_ = true;
      o->ForgetLookups();
      FinishComponent(o->components_[k].get());
    }
}

// --- objects ---

Scene* Runtime::SceneFor(GameObject* parent) const { return parent ? parent->scene_ : active_.get(); }

GameObject* Runtime::CreateObject(std::string name, GameObject* parent) {
  Scene* scene = SceneFor(parent);
  auto owned = std::make_unique<GameObject>(*this, scene, std::move(name));
  GameObject* o = owned.get();
  scene->objects_.push_back(std::move(owned));
  if (parent) {
    // Linked directly instead of through SetParent, as the object is already in the parent's scene
    // and has no state change to announce.
    o->parent_ = parent;
    parent->children_.push_back(o);
    // Components later added under an inactive parent therefore do not wake until the parent is
    // activated.
    o->activeInHierarchy_ = parent->activeInHierarchy_;
  }
  return o;
}

GameObject* Runtime::Instantiate(const Prefab& prefab, GameObject* parent) {
  GameObject* root = nullptr;
  {
    // The inner block closes this scope before the return, so outside any other scope the caller
    // gets an object whose active components are already awake.
    BuildScope scope(*this);
    root = CreateObject(prefab.name, parent);
    if (prefab.build) prefab.build(*root);
  }
  return root;
}

void Runtime::Destroy(GameObject* object) {
  if (!object || object->pendingDestroy_) return;
  // The whole subtree is marked now so searches skip it at once, but only the root is queued,
  // since the flush collects the subtree again.
  for (GameObject* o : Subtree(object)) o->pendingDestroy_ = true;
  pendingDestroy_.push_back(object);
}

void Runtime::Destroy(Component* component) {
  if (!component || component->destroyed_) return;
  if (component == &component->gameObject().transform()) {
    log_.Error("a Transform cannot be destroyed; destroy '" + component->gameObject().name + "' instead");
    return;
  }
  // The component keeps working until the flush. Queuing it twice is harmless, as the second entry
  // is skipped there once destroyed_ is set.
  pendingComponentDestroy_.push_back(component);
}

GameObject* Runtime::FindObject(const std::string& name) const {
  // The active scene is searched before the persistent one, and inactive objects are found too.
  for (Scene* s : LoadedScenes())
    for (auto& o : s->objects_)
      if (o->name == name && !o->pendingDestroy_) return o.get();
  return nullptr;
}

void Runtime::OnComponentAttached(Component* c) {
  // Attachment order becomes the order of Start, Update and LateUpdate.
  if (auto* b = dynamic_cast<Behaviour*>(c)) behaviours_.push_back(b);
  RequestWake(c);
}

void Runtime::RequestWake(Component* c) {
  if (buildDepth_ > 0)
    pendingWake_.push_back(c);
  else
    Wake(c);
}

void Runtime::Wake(Component* c) {
  // A component on an inactive object stays unawoken here; RefreshHierarchy asks again when the
  // object becomes active.
  if (c->awoken_ || c->destroyed_ || !c->owner_->activeInHierarchy()) return;
  // Set before the call so that an Awake which toggles its own object cannot be entered twice.
  // RefreshEnabled needs it too.
  c->awoken_ = true;
  c->Awake();
  c->RefreshEnabled();
}

void Runtime::OnComponentDisabled(Component* c) {
  // Only Behaviours start routines (Behaviour::StartRoutine marks them).
  scheduler_.StopAll(static_cast<Behaviour*>(c));
}

void Runtime::FinishComponent(Component* c) {
  // Runs once per component: routines and delayed calls end with it.
  if (c->finished_) return;
  c->finished_ = true;
  if (auto* b = dynamic_cast<Behaviour*>(c)) {
    scheduler_.StopAll(b);
    CancelInvokes(b);
  }
  // A component that never had its Awake gets no OnDestroy either.
  if (c->awoken_) c->OnDestroy();
}

void Runtime::SweepDestroyed() {
  behaviours_.erase(std::remove_if(behaviours_.begin(), behaviours_.end(),
                                   [](Behaviour* b) { return b->destroyed_; }),
                    behaviours_.end());
  pendingWake_.erase(std::remove_if(pendingWake_.begin(), pendingWake_.end(),
                                    [](Component* c) { return c->destroyed_; }),
                     pendingWake_.end());
}

void Runtime::FlushDestroyed() {
  // OnDestroy may destroy more; keep going until nothing is pending.
  while (!pendingDestroy_.empty() || !pendingComponentDestroy_.empty()) {
    // The queues are emptied into handles before any callback runs: new requests go to the next
    // pass, and an entry whose target has been deleted resolves to null.
    std::vector<Handle<GameObject>> roots(pendingDestroy_.begin(), pendingDestroy_.end());
    pendingDestroy_.clear();
    std::vector<Handle<Component>> comps(pendingComponentDestroy_.begin(), pendingComponentDestroy_.end());
    pendingComponentDestroy_.clear();

    for (auto& h : comps) {
      Component* c = h.Get();
      if (!c || c->destroyed_) continue;
      c->destroyed_ = true;
      c->owner_->ForgetLookups();
      c->RefreshEnabled();
      FinishComponent(c);
    }
    std::vector<GameObject*> dying;
    for (auto& h : roots) {
      GameObject* root = h.Get();
      if (!root) continue;
      // Collected afresh, so children attached after the Destroy call die with the root.
      const std::vector<GameObject*> subtree = Subtree(root);
      Retire(subtree);
      // An object can appear twice here, when a child was destroyed first and its parent
      // afterwards. FinishComponent's flag keeps OnDestroy single, and the search below tolerates
      // duplicates.
      dying.insert(dying.end(), subtree.begin(), subtree.end());
    }
    SweepDestroyed();

    // Delete components removed on their own.
    for (auto& h : comps) {
      Component* c = h.Get();
      if (!c) continue;
      GameObject* owner = c->owner_;
      auto& list = owner->components_;
      list.erase(std::remove_if(list.begin(), list.end(), [c](auto& p) { return p.get() == c; }), list.end());
      owner->ForgetLookups();
    }
    // Detach dying roots from surviving parents, then delete the objects.
    // Scenes hold many objects and few die in a frame (often one tracer): a sorted list of the
    // dying answers "is this one of them" in a compare or two, without hashing each object.
    std::vector<GameObject*> dead(dying);
    std::sort(dead.begin(), dead.end());
    auto isDead = [&](GameObject* o) { return std::binary_search(dead.begin(), dead.end(), o); };
    for (GameObject* o : dying)
      if (o->parent_ && !isDead(o->parent_)) {
        // Only the top of a dying tree needs this; links between two dying objects vanish with
        // them.
        auto& sib = o->parent_->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), o), sib.end());
      }
    if (!dead.empty())
      for (Scene* s : LoadedScenes()) {
        auto& objs = s->objects_;
        // The objects are actually freed here, after their callbacks are done and the runtime's
        // lists are swept.
        objs.erase(std::remove_if(objs.begin(), objs.end(), [&](auto& p) { return isDead(p.get()); }), objs.end());
      }
  }
}

// --- the frame ---

const char* FramePhaseName(FramePhase phase) {
  switch (phase) {
    case FramePhase::OutsideInput: return "OutsideInput";
    case FramePhase::SceneSwap: return "SceneSwap";
    case FramePhase::MainThreadQueue: return "MainThreadQueue";
    case FramePhase::TimeScale: return "TimeScale";
    case FramePhase::Clock: return "Clock";
    case FramePhase::Input: return "Input";
    case FramePhase::TouchFeed: return "TouchFeed";
    case FramePhase::Physics: return "Physics";
    case FramePhase::Triggers: return "Triggers";
    case FramePhase::Update: return "Update";
    case FramePhase::Routines: return "Routines";
    case FramePhase::LateUpdate: return "LateUpdate";
    case FramePhase::Destroy: return "Destroy";
    case FramePhase::EndOfFrame: return "EndOfFrame";
    case FramePhase::StoreFlush: return "StoreFlush";
    case FramePhase::Count: break;
  }
  return "?";
}

bool FramePhaseJoinable(FramePhase phase) {
  // These are exactly the phases for which Step calls RunPhase. One accepted here without such a
  // call would collect work that never runs.
  switch (phase) {
    case FramePhase::OutsideInput:
    case FramePhase::MainThreadQueue:
    case FramePhase::TimeScale:
    case FramePhase::Input:
    case FramePhase::TouchFeed:
    case FramePhase::Physics:
    case FramePhase::Triggers:
    case FramePhase::EndOfFrame:
      return true;
    default:
      return false;
  }
}

void Runtime::JoinPhase(FramePhase phase, std::function<void()> work) {
  if (!FramePhaseJoinable(phase)) {
    log_.Error(std::string("frame phase ") + FramePhaseName(phase) + " runs the runtime's own work; nothing joined");
    return;
  }
  // Empty functions are dropped, because calling one would throw during the frame.
  if (work) phases_[static_cast<size_t>(phase)].push_back(std::move(work));
}

void Runtime::RunPhase(FramePhase phase) {
  // Indexes: joined work may make a service that joins this same phase; it runs this frame too.
  auto& joined = phases_[static_cast<size_t>(phase)];
  for (size_t i = 0; i < joined.size(); ++i) joined[i]();
}

void Runtime::Step() {
  RunPhase(FramePhase::OutsideInput);
  // Swapping before the clocks and updates lets the new scene's behaviours get their Start and
  // first Update in this same frame.
  if (!pendingScene_.empty()) SwapScene();
  RunPhase(FramePhase::MainThreadQueue);
  RunPhase(FramePhase::TimeScale);
  // Follows the TimeScale phase so that a scale set there already counts for this frame.
  BeginClocks();
  RunPhase(FramePhase::Input);
  RunPhase(FramePhase::TouchFeed);
  RunPhase(FramePhase::Physics);
  RunPhase(FramePhase::Triggers);
  RunUpdates();
  RunRoutines();
  RunLateUpdates();
  FlushDestroyed();
  RunPhase(FramePhase::EndOfFrame);
  // Follows the destroy phase and the end-of-frame work, so what they stored is flushed in the
  // same frame.
  store_->Flush();
  AdvanceClocks();
}

void Runtime::BeginClocks() {
  // The scale in force now is this frame's, for deltaTime and for the clock's advance alike.
  frameScale_ = time.timeScale;
  ++time.frameCount;
  time.unscaledDeltaTime = static_cast<float>(Time::kStep);
  time.deltaTime = static_cast<float>(Time::kStep * frameScale_);
  // Copied from the double totals instead of being summed as floats, so rounding does not build up
  // over a long session.
  time.time = static_cast<float>(time.scaledTimeExact);
  time.unscaledTime = static_cast<float>(time.unscaledTimeExact);
  SyncSchedulerClock();
}

void Runtime::AdvanceClocks() {
  // Uses the scale captured at the start of the frame. Setting timeScale to 0 in an Update still
  // lets this frame advance in full and freezes the next.
  time.scaledTimeExact += Time::kStep * frameScale_;
  time.unscaledTimeExact += Time::kStep;
  // Routines started between frames (by tools and tests) wait from the time now reached.
  SyncSchedulerClock();
}

void Runtime::RunUpdates() {
  RunStarts();
  // A behaviour created by an Update has missed RunStarts, so its Start and first Update come next
  // frame.
  const size_t count = behaviours_.size();
  for (size_t i = 0; i < count && i < behaviours_.size(); ++i) {
    Behaviour* b = behaviours_[i];
    if (b->started_ && b->isActiveAndEnabled()) b->Update();
  }
}

void Runtime::RunRoutines() {
  scheduler_.Tick(time.frameCount, time.scaledTimeExact, time.unscaledTimeExact);
  // Delayed calls run after the routines and before LateUpdate.
  RunInvokes();
}

void Runtime::RunLateUpdates() {
  const size_t count = behaviours_.size();
  for (size_t i = 0; i < count && i < behaviours_.size(); ++i) {
    Behaviour* b = behaviours_[i];
    if (b->started_ && b->isActiveAndEnabled()) b->LateUpdate();
  }
}

void Runtime::SyncSchedulerClock() {
  scheduler_.frame = time.frameCount;
  scheduler_.scaledTime = time.scaledTimeExact;
  scheduler_.realTime = time.unscaledTimeExact;
}

void Runtime::RunStarts() {
  // Objects created by a Start get theirs in the same pass.
  for (size_t i = 0; i < behaviours_.size(); ++i) {
    Behaviour* b = behaviours_[i];
    if (!b->started_ && b->isActiveAndEnabled()) {
      // Set before the call so Start cannot be repeated. A behaviour that is disabled now gets its
      // Start in the first pass that finds it enabled.
      b->started_ = true;
      b->Start();
    }
  }
}

void Runtime::Invoke(const Behaviour* owner, double seconds, std::function<void()> fn) {
  if (!fn) return;
  // NaN, infinite and negative delays all become zero, which means the next frame at the earliest.
  if (!std::isfinite(seconds) || seconds < 0) seconds = 0;
  // The due time is on the scaled clock: 0.5 seconds asked at 10.0 is due at 10.5, and a time
  // scale of 0 holds it there.
  invokes_.push_back({time.scaledTimeExact + seconds, time.frameCount, invokeOrder_++,
                      Handle<Behaviour>(const_cast<Behaviour*>(owner)), std::move(fn)});
}

void Runtime::CancelInvokes(const Behaviour* owner) {
  // Calls whose owner no longer exists are cleared out along the way.
  invokes_.erase(std::remove_if(invokes_.begin(), invokes_.end(),
                                [owner](const PendingInvoke& p) { return p.owner.Get() == owner || !p.owner; }),
                 invokes_.end());
}

void Runtime::RunInvokes() {
  if (invokes_.empty()) return;
  // Calls made during this pass wait for a later frame, like a routine's wait.
  std::vector<PendingInvoke> due;
  std::vector<PendingInvoke> later;
  for (auto& p : invokes_) {
    // A zero delay asked in frame 12 fails the first test in frame 12 and passes in frame 13.
    if (p.madeFrame < time.frameCount && time.scaledTimeExact + kTimeEps >= p.due)
      due.push_back(std::move(p));
    else
      later.push_back(std::move(p));
  }
  // Put back before any call runs, so an Invoke made by one of them is appended here and not lost.
  invokes_ = std::move(later);
  for (auto& p : due) {
    Behaviour* owner = p.owner.Get();
    // Only destruction drops a call; a disabled owner still receives it.
    if (!owner || owner->destroyed_) continue;
    p.fn();
  }
}

void Runtime::SetStore(std::unique_ptr<ProfileStore> store) {
  if (!store) {
    log_.Warning("no profile store given; this session's profile is kept in memory only");
    store = ProfileStore::MemoryOnly(&log_);
  }
  // The outgoing store is flushed before it is replaced, so its pending changes are not dropped
  // with it.
  store_->Flush();
  store_ = std::move(store);
}

void Runtime::SetPlatform(std::unique_ptr<Platform> platform) {
  if (platform) platform_ = std::move(platform);
}

}  // namespace bk
