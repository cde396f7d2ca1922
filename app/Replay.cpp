// Recordings on disk and their playback.
#include "app/Replay.h"

#include <zlib.h>

#include <cinttypes>
#include <cstdio>
#include <sstream>

#include "app/Driver.h"
#include "engine/platform/Platform.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/StateHash.h"
#include "game/state/CommonInfo.h"
#include "kit/npc/NpcDamage.h"
#include "kit/player/PlayerController.h"

namespace bk {
namespace {

constexpr const char* kMagic = "brakkenfall-recording 1";

std::string Hex(uint64_t v) {
  char buf[20];
  std::snprintf(buf, sizeof buf, "%016" PRIx64, v);
  return buf;
}

std::string FloatText(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.9g", v);
  return buf;
}

// Recordings are gzip text: readable with zcat, and a minute of mouse-look play stays small.
class GzLines {
 public:
  GzLines(const std::string& path, const char* mode) : file_(gzopen(path.c_str(), mode)) {}
  ~GzLines() {
    if (file_) gzclose(file_);
  }
  GzLines(const GzLines&) = delete;
  GzLines& operator=(const GzLines&) = delete;
  explicit operator bool() const { return file_ != nullptr; }
  void Write(const std::string& line) {
    if (!file_) return;
    gzwrite(file_, line.data(), static_cast<unsigned>(line.size()));
    gzwrite(file_, "\n", 1);
  }
  // False at the end (or where a file cut short stops making sense).
  bool Read(std::string* line) {
    line->clear();
    if (!file_) return false;
    char buf[4096];
    while (gzgets(file_, buf, sizeof buf)) {
      *line += buf;
      if (!line->empty() && line->back() == '\n') {
        line->pop_back();
        return true;
      }
    }
    return !line->empty();
  }

 private:
  gzFile file_;
};

}  // namespace

void AddGameStateToHash(Runtime& rt) {
  rt.Service<StateHash>().contributors.push_back([&rt](StateHasher& h) {
    h.Add(CommonInfo::enemiesAlive);
    h.Add(CommonInfo::spawnedNPCEnemy);
    h.Add(CommonInfo::spawnedNPCFrindly);
    h.Add(CommonInfo::bombsToDiffuse);
    h.Add(CommonInfo::levelToLoad);
    h.Add(CommonInfo::levelToUnlock);
    h.Add(static_cast<int>(CommonInfo::rewardCategory));
    h.Add(std::string_view(CommonInfo::mode));
    for (Scene* scene : rt.LoadedScenes())
      for (const auto& object : scene->Objects()) {
        if (auto* p = object->GetComponent<kit::PlayerController>()) h.Add(p->health);
        if (auto* n = object->GetComponent<kit::NpcDamage>()) {
          h.Add(n->hitPoints);
          h.Add(n->isAlive);
        }
      }
  });
}

// --- the file ---

std::optional<Recording> Recording::Load(const std::string& path, std::string* error) {
  GzLines in(path, "rb");
  if (!in) {
    *error = path + ": cannot read the recording";
    return std::nullopt;
  }
  Recording r;
  std::string line;
  int number = 0;
  bool ended = false;
  auto fail = [&](const std::string& why) {
    *error = path + ":" + std::to_string(number) + ": " + why;
    return std::nullopt;
  };
  if (!in.Read(&line) || line != kMagic) return fail("not a recording (expected \"" + std::string(kMagic) + "\")");
  number = 1;
  while (in.Read(&line)) {
    ++number;
    std::istringstream words(line);
    std::string tag;
    words >> tag;
    if (tag == "seed") {
      if (!(words >> r.seed)) return fail("seed needs a number");
    } else if (tag == "scene") {
      std::string raw;
      if (!(words >> raw) || !UnescapeWord(raw, &r.scene)) return fail("scene needs a name");
    } else if (tag == "p") {
      std::string kind, rawKey, rawValue;
      words >> kind >> rawKey;
      std::getline(words >> std::ws, rawValue);
      StoreValue v;
      std::string key;
      if (!UnescapeWord(rawKey, &key)) return fail("bad profile key");
      if (kind == "i") {
        v.kind = StoreValue::Kind::Int;
        try {
          v.i = std::stoi(rawValue);
        } catch (...) {
          return fail("bad int");
        }
      } else if (kind == "f") {
        v.kind = StoreValue::Kind::Float;
        try {
          v.f = std::stof(rawValue);
        } catch (...) {
          return fail("bad float");
        }
      } else if (kind == "t") {
        v.kind = StoreValue::Kind::Text;
        if (!UnescapeWord(rawValue, &v.s)) return fail("bad text");
      } else {
        return fail("profile value kind must be i, f or t");
      }
      r.profile.emplace_back(std::move(key), std::move(v));
    } else if (tag == "e" || tag == "c" || tag == "h" || tag == "end") {
      int64_t frame = -1;
      if (!(words >> frame) || frame < 0) return fail(tag + " needs a frame number");
      std::string rest;
      std::getline(words >> std::ws, rest);
      if (tag == "e") {
        std::string why;
        auto e = InputEvent::Parse(rest, &why);
        if (!e) return fail(why);
        r.events.emplace_back(frame, std::move(*e));
      } else if (tag == "c") {
        r.commands.emplace_back(frame, rest);
      } else if (tag == "h") {
        uint64_t hash = 0;
        if (std::sscanf(rest.c_str(), "%" SCNx64, &hash) != 1) return fail("h needs a hex digest");
        r.hashes[frame] = hash;
      } else {
        r.endFrame = frame;
        ended = true;
      }
    } else if (!tag.empty()) {
      return fail("unknown line '" + tag + "'");
    }
  }
  if (!ended) {
    // Cut short (the game was killed): play what there is.
    r.endFrame = r.hashes.empty() ? 0 : r.hashes.rbegin()->first;
  }
  return r;
}

// --- recording ---

struct Recorder::State {
  Runtime& rt;
  GzLines out;
  bool stopped = false;
  State(Runtime& r, const std::string& path) : rt(r), out(path, "wb6") {}
};

Recorder::Recorder(Runtime& rt, const std::string& path, uint64_t seed, const std::string& scene)
    : state_(std::make_shared<State>(rt, path)) {
  State& s = *state_;
  if (!s.out) return;
  s.out.Write(kMagic);
  s.out.Write("seed " + std::to_string(seed));
  s.out.Write("scene " + EscapeWord(scene));
  const ProfileStore& store = *rt.store();
  for (const std::string& key : store.Keys()) {
    const std::optional<StoreValue> v = store.Find(key);
    if (!v) continue;
    switch (v->kind) {
      case StoreValue::Kind::Int: s.out.Write("p i " + EscapeWord(key) + " " + std::to_string(v->i)); break;
      case StoreValue::Kind::Float: s.out.Write("p f " + EscapeWord(key) + " " + FloatText(v->f)); break;
      case StoreValue::Kind::Text: s.out.Write("p t " + EscapeWord(key) + " " + EscapeWord(v->s)); break;
    }
  }
  std::weak_ptr<State> weak = state_;
  rt.Service<InputFeed>().recorder = [weak](int64_t frame, const InputEvent& e) {
    if (auto st = weak.lock(); st && !st->stopped) st->out.Write("e " + std::to_string(frame) + " " + e.Format());
  };
  rt.JoinPhase(FramePhase::EndOfFrame, [weak] {
    auto st = weak.lock();
    if (!st || st->stopped) return;
    const int64_t frame = st->rt.time.frameCount;
    if (frame % kReplayHashEvery == 0)
      st->out.Write("h " + std::to_string(frame) + " " + Hex(st->rt.Service<StateHash>().Compute()));
  });
}

Recorder::~Recorder() {
  State& s = *state_;
  s.stopped = true;
  s.rt.Service<InputFeed>().recorder = nullptr;
  s.out.Write("end " + std::to_string(s.rt.time.frameCount));
}

bool Recorder::ok() const { return static_cast<bool>(state_->out); }

void Recorder::Attach(Driver& driver) {
  std::weak_ptr<State> weak = state_;
  driver.onCommand = [weak](const std::string& line) {
    if (auto st = weak.lock(); st && !st->stopped) st->out.Write("c " + std::to_string(st->rt.time.frameCount) + " " + line);
  };
}

// --- playback ---

struct Replayer::State {
  Runtime& rt;
  Recording rec;
  size_t nextEvent = 0;
  size_t nextCommand = 0;
  size_t hashesChecked = 0;
  std::string divergence;  // the first difference, once found
  bool stopped = false;
  State(Runtime& r, Recording recording) : rt(r), rec(std::move(recording)) {}
};

Replayer::Replayer(Runtime& rt, Recording recording)
    : state_(std::make_shared<State>(rt, std::move(recording))) {
  std::weak_ptr<State> weak = state_;
  rt.JoinPhase(FramePhase::OutsideInput, [weak] {
    auto st = weak.lock();
    if (!st || st->stopped) return;
    const int64_t frame = st->rt.time.frameCount;
    InputFeed& feed = st->rt.Service<InputFeed>();
    auto& events = st->rec.events;
    while (st->nextEvent < events.size() && events[st->nextEvent].first <= frame) {
      feed.Apply(events[st->nextEvent].second);
      ++st->nextEvent;
    }
  });
  rt.JoinPhase(FramePhase::EndOfFrame, [weak] {
    auto st = weak.lock();
    if (!st || st->stopped || !st->divergence.empty()) return;
    const int64_t frame = st->rt.time.frameCount;
    auto it = st->rec.hashes.find(frame);
    if (it == st->rec.hashes.end()) return;
    const uint64_t now = st->rt.Service<StateHash>().Compute();
    ++st->hashesChecked;
    if (now != it->second)
      st->divergence = "replay differs from the recording at frame " + std::to_string(frame) + " (recorded " +
                       Hex(it->second) + ", replayed " + Hex(now) + ")";
  });
}

Replayer::~Replayer() { state_->stopped = true; }

void Replayer::RestoreProfile() {
  ProfileStore* store = state_->rt.store();
  if (!store) return;
  for (const auto& [key, v] : state_->rec.profile) {
    switch (v.kind) {
      case StoreValue::Kind::Int: store->SetInt(key, v.i); break;
      case StoreValue::Kind::Float: store->SetFloat(key, v.f); break;
      case StoreValue::Kind::Text: store->SetString(key, v.s); break;
    }
  }
}

int Replayer::Run(Driver& driver) {
  State& s = *state_;
  std::ostream& out = driver.out();
  driver.onCommand = [&s, &driver](const std::string& line) {
    const size_t n = s.nextCommand++;
    if (!s.divergence.empty() || n >= s.rec.commands.size()) return;
    // Actions taken between frames (the monkey's scene changes) wait for their frame; a script's
    // commands follow each other and are there already.
    while (s.divergence.empty() && s.rt.time.frameCount < s.rec.commands[n].first) driver.RunFrames(1);
    // A command that starts at another frame than it did means the run took another course.
    const int64_t frame = s.rt.time.frameCount;
    if (s.divergence.empty() && s.rec.commands[n].first != frame)
      s.divergence = "command \"" + line + "\" began at frame " + std::to_string(frame) + ", recorded at frame " +
                     std::to_string(s.rec.commands[n].first);
  };
  driver.abortCheck = [&s] { return s.divergence; };
  int code = 0;
  if (!s.rec.commands.empty()) {
    std::string script;
    for (const auto& [frame, line] : s.rec.commands) script += line + "\n";
    code = driver.RunText(script, "replay");
  }
  while (s.divergence.empty() && s.rt.time.frameCount < s.rec.endFrame && !s.rt.platform().quitRequested)
    driver.RunFrames(1);
  driver.onCommand = nullptr;
  driver.abortCheck = nullptr;
  if (!s.divergence.empty()) {
    out << "replay: " << s.divergence << "\n";
    return 1;
  }
  out << "replay: " << s.rt.time.frameCount << " frames, " << s.hashesChecked << " state digests matched the recording\n";
  return code;
}

}  // namespace bk
