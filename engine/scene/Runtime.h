// The running game world: scenes, the frame loop, time, routines and delayed calls, and the
// services every layer reaches (log, random numbers, profile store, platform, UI events).
// One frame is one fixed step of 1/60 s; FramePhase lists the order of work inside it.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Routine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace bk {

class Behaviour;
class ProfileStore;
class Platform;
class EventSystem;

struct Time {
  static constexpr double kStep = 1.0 / 60.0;  // seconds per frame, windowed and headless
  float time = 0;               // scaled game time since start, seconds
  float deltaTime = 0;          // scaled length of this frame, seconds
  float unscaledTime = 0;       // real (unscaled) time since start, seconds
  float unscaledDeltaTime = 0;  // seconds
  float timeScale = 1;          // 0 freezes game time, routines' timed waits, invokes, physics
  int64_t frameCount = 0;
  double scaledTimeExact = 0;   // the same clocks in double, which waits compare against
  double unscaledTimeExact = 0;
};

// The parts of one frame, in the order Runtime::Step runs them. Services join the phase their
// work belongs to (JoinPhase), so the order never depends on which service was asked for
// first; the phases without a joiner note are the runtime's own.
// Pointer and key events reach the UI and Input between frames, from the host or the script
// driver, so every phase of a frame sees them.
enum class FramePhase : uint8_t {
  OutsideInput,     // joinable: recorded outside input, fed by a replay before anything else
  SceneSwap,        // a load asked for last frame replaces the scene
  MainThreadQueue,  // joinable: work other threads posted (MainThreadQueue)
  TimeScale,        // joinable: the time-scale owner resolves its requests; timed effects end theirs
  Clock,            // this frame's deltaTime and clocks, from the time scale now in force
  Input,            // joinable: axis smoothing
  TouchFeed,        // joinable: on-screen controls feed this frame's touches into the input
  Physics,          // joinable: one fixed physics step
  Triggers,         // joinable: trigger enter/exit callbacks from that step
  Update,           // Start for new behaviours, then Update
  Routines,         // routines and delayed calls whose wait is over
  LateUpdate,       // "after all other frame work"
  Destroy,          // deferred destruction
  EndOfFrame,       // joinable: per-frame input and audio state is cleared
  StoreFlush,       // this frame's profile writes in one transaction
  Count
};
const char* FramePhaseName(FramePhase phase);
bool FramePhaseJoinable(FramePhase phase);

class Runtime {
 public:
  explicit Runtime(uint64_t seed = 1);
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  // The runtime constructed most recently and still alive (there is one per process in play).
  static Runtime* Current();

  // --- scenes ---
  void RegisterScene(const std::string& name, SceneBuilder builder);
  bool HasScene(const std::string& name) const;
  std::vector<std::string> SceneNames() const;
  // Returns at once; the swap happens at the start of the next frame. Unknown names are
  // logged and refused (false), leaving the current scene running: a caller that put up a
  // loading cover takes it down again.
  bool LoadSceneAsync(const std::string& name);
  bool SceneLoadPending() const { return !pendingScene_.empty(); }
  const std::string& ActiveSceneName() const;
  Scene* ActiveScene() const { return active_.get(); }
  // The active scene and the objects kept across loads, in that order.
  std::vector<Scene*> LoadedScenes() const;
  // Moves a root object (and its subtree) out of the active scene so loads keep it.
  void DontDestroyOnLoad(GameObject* object);

  // --- objects ---
  // A new object in the parent's scene (or the active scene when parent is null).
  GameObject* CreateObject(std::string name, GameObject* parent = nullptr);
  // Builds a copy of the template under `parent`; its components wake after the build.
  GameObject* Instantiate(const Prefab& prefab, GameObject* parent = nullptr);
  // Destruction is deferred to the end of the frame; callbacks run then.
  void Destroy(GameObject* object);
  void Destroy(Component* component);
  // First object with that name in the loaded scenes (active or not), or null.
  GameObject* FindObject(const std::string& name) const;

  // While a build scope is open, new components wait for Awake/OnEnable until it closes.
  class BuildScope {
   public:
    explicit BuildScope(Runtime& rt) : rt_(rt) { ++rt_.buildDepth_; }
    ~BuildScope();
    BuildScope(const BuildScope&) = delete;
    BuildScope& operator=(const BuildScope&) = delete;

   private:
    Runtime& rt_;
  };

  // --- the frame ---
  void Step();
  // time.timeScale is set by its one owner, TimeScaleOwner, from named requests; it reads the
  // new value at once, while deltaTime and the scaled clock take it from the next frame, so
  // within one frame they always agree (a pause asked halfway through a frame does not cut
  // short the frame already running, nor leave its clock behind its deltaTime).
  Time time;
  Scheduler& scheduler() { return scheduler_; }
  // Runs `work` every frame in `phase` (a joinable one; others log an error). Work joined to
  // one phase must not depend on the order of the others there: a service whose order
  // matters gets a phase of its own.
  void JoinPhase(FramePhase phase, std::function<void()> work);

  // --- services ---
  Log& log() { return log_; }
  Random& random() { return random_; }
  // The profile store, never null: a memory-only one until the app installs the player's file
  // (and again if a null store is set), so readers need no check.
  ProfileStore* store() const { return store_.get(); }
  void SetStore(std::unique_ptr<ProfileStore> store);
  Platform& platform() { return *platform_; }
  void SetPlatform(std::unique_ptr<Platform> platform);
  EventSystem& events() { return *events_; }

  // Engine systems that live per runtime (physics world, navigation, audio, input): created on
  // first use (with a Runtime& constructor argument when they take one), destroyed after the
  // scenes are torn down. Main thread only.
  template <class T>
  T& Service() {
    auto it = services_.find(std::type_index(typeid(T)));
    if (it == services_.end()) {
      std::shared_ptr<T> owned;
      if constexpr (std::is_constructible_v<T, Runtime&>)
        owned = std::make_shared<T>(*this);
      else
        owned = std::make_shared<T>();
      T* raw = owned.get();
      services_[std::type_index(typeid(T))] = owned;
      serviceOrder_.push_back(owned);
      return *raw;
    }
    return *static_cast<T*>(it->second.get());
  }
  template <class T>
  T* FindService() const {
    auto it = services_.find(std::type_index(typeid(T)));
    return it == services_.end() ? nullptr : static_cast<T*>(it->second.get());
  }

  // Screen size in pixels (the window's drawable size; headless runs use the default).
  int screenWidth = 1280;
  int screenHeight = 720;

  // Delayed calls (Behaviour::Invoke).
  void Invoke(const Behaviour* owner, double seconds, std::function<void()> fn);
  void CancelInvokes(const Behaviour* owner);

 private:
  friend class GameObject;
  friend class Component;
  friend class Behaviour;

  struct PendingInvoke {
    double due;
    int64_t madeFrame;
    uint64_t order;
    Handle<Behaviour> owner;
    std::function<void()> fn;
  };

  void Wake(Component* c);                 // Awake + OnEnable per the rules
  void OnComponentDisabled(Component* c);  // a Behaviour's routines stop, whatever OnDisable did
  void RequestWake(Component* c);          // wake now, or when the open build scope closes
  void OnComponentAttached(Component* c);  // register, wake unless building
  void FinishComponent(Component* c);      // stop its routines and calls, OnDestroy
  void SweepDestroyed();                   // drop destroyed components from the frame lists
  void TearDown(std::unique_ptr<Scene> scene);
  void Retire(const std::vector<GameObject*>& objects);  // OnDisable for all, then OnDestroy
  static std::vector<GameObject*> Subtree(GameObject* root);  // root first, breadth first
  void SwapScene();
  void BeginClocks();
  void AdvanceClocks();
  void RunUpdates();
  void RunRoutines();
  void RunLateUpdates();
  void RunStarts();
  void RunInvokes();
  void FlushDestroyed();
  void MoveSubtree(GameObject* root, Scene* to);
  Scene* SceneFor(GameObject* parent) const;
  void RunPhase(FramePhase phase);
  void SyncSchedulerClock();

  Log log_;
  Random random_;
  Scheduler scheduler_;
  std::unique_ptr<ProfileStore> store_;
  std::unique_ptr<Platform> platform_;
  std::unique_ptr<EventSystem> events_;

  std::map<std::string, SceneBuilder> builders_;
  std::unique_ptr<Scene> active_;
  std::unique_ptr<Scene> persistent_;  // DontDestroyOnLoad
  std::string pendingScene_;
  std::string noScene_;

  std::vector<Behaviour*> behaviours_;  // creation order; null slots swept at frame end
  std::vector<Component*> pendingWake_;
  std::vector<GameObject*> pendingDestroy_;
  std::vector<Component*> pendingComponentDestroy_;
  std::vector<PendingInvoke> invokes_;
  uint64_t invokeOrder_ = 0;
  int buildDepth_ = 0;
  // A deque: work that runs may join its own phase without moving the work running.
  std::deque<std::function<void()>> phases_[static_cast<size_t>(FramePhase::Count)];
  double frameScale_ = 1;  // the time scale of the frame running
  std::unordered_map<std::type_index, std::shared_ptr<void>> services_;
  std::vector<std::shared_ptr<void>> serviceOrder_;  // destroyed newest first
};

}  // namespace bk
