// brakkenfall: the window game, headless scripted runs (--script) and the demo autopilot.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <random>
#include <string>

#include "app/AdCommands.h"
#include "app/AudioCommands.h"
#include "app/Autopilot.h"
#include "app/HumanPilot.h"
#include "app/CombatCommands.h"
#include "app/Demo.h"
#include "app/Driver.h"
#include "app/GameCommands.h"
#include "app/InspectCommands.h"
#include "app/InputCommands.h"
#include "app/MenuCommands.h"
#include "app/NpcCommands.h"
#include "app/MeasureCommands.h"
#include "app/ViewCommands.h"
#include "app/Monkey.h"
#include "app/Options.h"
#include "app/ProfileNotice.h"
#include "app/QuickMatchCommands.h"
#include "app/Replay.h"
#include "app/ShopCommands.h"
#include "content/Content.h"
#include "engine/platform/FrameHost.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/StateHash.h"
#include "engine/store/ProfileStore.h"
#ifdef BK_HAVE_WINDOW
#include "engine/sdl/WindowHost.h"
#endif

namespace {

// A profile that lives only for this run (scripts start from a fresh profile by default).
class TempProfile {
 public:
  TempProfile() {
    std::error_code ec;
    const std::filesystem::path tmp = std::filesystem::temp_directory_path(ec);
    if (ec) return;
    std::string pattern = (tmp / "brakkenfall-XXXXXX").string();
    if (mkdtemp(pattern.data())) dir_ = pattern;
  }
  ~TempProfile() {
    std::error_code ec;
    if (!dir_.empty()) std::filesystem::remove_all(dir_, ec);
  }
  std::string Path() const { return dir_.empty() ? std::string() : dir_ + "/profile.db"; }

 private:
  std::string dir_;
};

}  // namespace

int main(int argc, char** argv) {
  const auto processStart = std::chrono::steady_clock::now();
  std::string error;
  auto parsed = bk::ParseOptions(argc, argv, &error);
  if (!parsed) {
    std::fprintf(stderr, "brakkenfall: %s\n%s", error.c_str(), bk::UsageText());
    return 2;
  }
  bk::Options opts = *parsed;
  if (opts.help) {
    std::fputs(bk::UsageText(), stdout);
    return 0;
  }
  std::optional<bk::Recording> recording;
  if (!opts.replay.empty()) {
    recording = bk::Recording::Load(opts.replay, &error);
    if (!recording) {
      std::fprintf(stderr, "brakkenfall: %s\n", error.c_str());
      return 2;
    }
    // The recording's own seed and start scene: the run must begin where it began.
    opts.seed = recording->seed;
    opts.seedGiven = true;
    opts.scene = recording->scene;
  }
  if (opts.monkey > 0 && !opts.seedGiven) {
    // One seed for the game and the monkey, printed, so "--seed N" runs the same again.
    opts.seed = std::random_device{}();
    opts.seedGiven = true;
  }
  const bool scripted = !opts.script.empty() || opts.demo || recording || opts.monkey > 0;

  // Made before the runtime so it outlives the runtime's last flush into it.
  std::optional<TempProfile> temp;
  if (opts.profile.empty() && scripted) temp.emplace();

  // Scripted runs replay exactly from a seed; a player's game gets a fresh one.
  const uint64_t seed = opts.seedGiven ? opts.seed : scripted ? 1 : std::random_device{}();
  bk::Runtime rt(seed);
  // Developer lines reach the terminal with --verbose; all lines go to a log beside the profile.
  rt.log().SetVerbose(opts.verbose);

  // A mistyped scene name stops here, before any profile is opened or created.
  content::RegisterScenes(rt);
  const std::string start = opts.scene.empty() ? content::kStartScene : opts.scene;
  if (!rt.HasScene(start)) {
    std::string names;
    for (auto& n : rt.SceneNames()) names += " " + n;
    std::fprintf(stderr, "brakkenfall: unknown scene '%s'; scenes:%s\n", start.c_str(), names.c_str());
    return 2;
  }

  std::unique_ptr<bk::FrameHost> host;
#ifdef BK_HAVE_WINDOW
  bk::sdl::WindowHost* window = nullptr;
  if (!opts.headless) {
    bk::sdl::WindowOptions wo;
    wo.width = opts.width;
    wo.height = opts.height;
    wo.fullscreen = opts.fullscreen;
    wo.offscreen = opts.offscreen;
    wo.platformSafeArea = !opts.safeAreaGiven;
    wo.renderScale = opts.renderScale;
    // No one watches an offscreen run: it draws the frames its screenshots take, not every one.
    wo.drawEveryFrame = !opts.offscreen || opts.drawEveryFrame;
    auto w = std::make_unique<bk::sdl::WindowHost>(rt, wo);
    std::string why;
    if (w->Open(&why)) {
      window = w.get();
      host = std::move(w);
    } else if (opts.offscreen) {
      std::fprintf(stderr, "brakkenfall: cannot render offscreen: %s\n", why.c_str());
      return 2;
    } else {
      rt.log().Warning("no window (" + why + "); running headless");
    }
  }
#else
  if (opts.offscreen) {
    std::fprintf(stderr, "brakkenfall: this build has no renderer (built without the window)\n");
    return 2;
  }
#endif
  if (!host) host = std::make_unique<bk::HeadlessHost>(rt);

  // Nothing to play in and nothing to run: the autopilot shows the game, and it must never play
  // on the player's own profile.
  bool hasWindow = false;
#ifdef BK_HAVE_WINDOW
  hasWindow = window != nullptr;
#endif
  const bool demoFallback = !scripted && !hasWindow;
  if (demoFallback && opts.profile.empty()) {
    temp.emplace();
    rt.log().Warning(std::string(opts.headless ? "--headless without --script" : "no display") +
                     ": playing the demo on a temporary profile; your profile is left alone");
  }

  const std::string profilePath = !opts.profile.empty() ? opts.profile
                                  : temp                ? temp->Path()
                                                        : bk::ProfileStore::DefaultPath();
  if (profilePath.empty())
    rt.log().Warning("no folder for a temporary profile; this run keeps its profile in memory");
  else {
    rt.SetStore(std::make_unique<bk::ProfileStore>(profilePath, &rt.log()));
    // After the store, which makes the profile's folder on a first launch.
    rt.log().SetFile((std::filesystem::path(profilePath).parent_path() / "brakkenfall.log").string());
  }
  // A second game on one profile would keep only the last writer's progress. The window game
  // says so on screen and offers to quit; a script cannot answer, so it stops here.
  if (rt.store()->HeldByAnotherGame() && (scripted || demoFallback)) {
    std::fprintf(stderr,
                 "brakkenfall: the game is already running on the profile %s; close it or pass another --profile\n",
                 profilePath.c_str());
    return 2;
  }

  std::optional<bk::Replayer> replayer;
  std::optional<bk::Recorder> recorder;
  if (recording || !opts.record.empty()) bk::AddGameStateToHash(rt);
  // The digests' fields, line by line: the same run on two machines, traced, differs first
  // where the two part ways.
  std::ofstream stateTrace;
  if (!opts.traceState.empty()) {
    stateTrace.open(opts.traceState);
    if (!stateTrace) {
      std::fprintf(stderr, "brakkenfall: cannot write the state trace %s\n", opts.traceState.c_str());
      return 2;
    }
    rt.Service<bk::StateHash>().trace = [&stateTrace](const std::string& line) { stateTrace << line << '\n'; };
  }
  if (recording) {
    replayer.emplace(rt, std::move(*recording));
    replayer->RestoreProfile();
  }
  if (!opts.record.empty()) {
    recorder.emplace(rt, opts.record, seed, start);
    if (!recorder->ok()) {
      std::fprintf(stderr, "brakkenfall: cannot write the recording %s\n", opts.record.c_str());
      return 2;
    }
  }
  if (opts.safeAreaGiven) rt.safeAreaInsets = {opts.safeLeft, opts.safeTop, opts.safeRight, opts.safeBottom};
  rt.LoadSceneAsync(start);

  // The first frame builds the start scene; scripts and the demo begin from there.
  host->Frame();
  bk::ProfileNotice::Create(rt, /*askAboutOtherGame=*/hasWindow && !scripted);
  rt.log().Info("first frame after " +
                std::to_string(std::chrono::duration_cast<std::chrono::milliseconds>(
                                   std::chrono::steady_clock::now() - processStart)
                                   .count()) +
                " ms");

  bk::Driver driver(rt, *host, std::cout);
  bk::RegisterGameCommands(driver);
  bk::RegisterNpcCommands(driver);
  bk::RegisterCombatCommands(driver);
  bk::RegisterAutopilotCommands(driver);
  bk::RegisterHumanPilotCommands(driver);
  bk::RegisterInputCommands(driver);
  bk::RegisterAdCommands(driver);
  bk::RegisterMenuCommands(driver);
  bk::RegisterMeasureCommands(driver);
  bk::RegisterAudioCommands(driver);
  bk::RegisterViewCommands(driver);
  bk::RegisterShopCommands(driver);
  bk::RegisterQuickMatchCommands(driver);
  bk::RegisterInspectCommands(driver);
  driver.verbose = opts.verbose;
  if (recorder) recorder->Attach(driver);
  const int code = [&] {
    if (replayer) return replayer->Run(driver);
    if (opts.monkey > 0) return bk::RunMonkey(driver, opts.monkey, seed);
    if (!opts.script.empty()) return driver.RunFile(opts.script);
#ifdef BK_HAVE_WINDOW
    if (window && !opts.demo) return window->RunInteractive();
#endif
    // No window to play in: the autopilot shows what the game does.
    return bk::RunDemo(driver);
  }();
  // A recording that did not reach its file whole is a failed run, whatever the run did.
  if (recorder && !recorder->Finish()) {
    std::fprintf(stderr, "brakkenfall: the recording %s could not be written in full\n", opts.record.c_str());
    return code != 0 ? code : 1;
  }
  return code;
}
