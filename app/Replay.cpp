// Recordings on disk and their playback.
#include "app/Replay.h"

#include <zlib.h>

#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <sstream>

#include "app/Driver.h"
#include "engine/nav/NavAgent.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Platform.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/StateHash.h"
#include "game/state/CommonInfo.h"
#include "kit/npc/NpcAi.h"
#include "kit/npc/NpcDamage.h"
#include "kit/player/PlayerController.h"

namespace bk {
namespace {

// Writes a run to a compressed text file and plays it back, comparing state digests to find where
// the two runs part. The Recorder saves the seed, scene and profile first, then adds input events,
// commands and digests under their frame numbers as the game runs. Recording::Load reads these
// lines back and refuses a file that gives nothing to check. The Replayer feeds the events in at
// their frames, and Run drives the recorded commands through the Driver until the recorded end or
// the first difference. Both sides hook into the frame phases through weak pointers to their
// shared state.
constexpr const char* kMagic = "brakkenfall-recording 1";

// Padded to 16 digits, which with the terminator fits the 20 bytes; Load reads it back with
// SCNx64.
std::string Hex(uint64_t v) {
  char buf[20];
  std::snprintf(buf, sizeof buf, "%016" PRIx64, v);
  return buf;
}

// Nine significant digits are enough to bring any finite float back exactly: 0.1f is written as
// 0.100000001.
std::string FloatText(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.9g", v);
  return buf;
}

// Recordings are gzip text: readable with zcat, and a minute of mouse-look play stays small.
class GzLines {
 public:
  // gzopen returns null when it fails, so test the object before use. Copying is disabled because
  // two owners would close the same handle twice.
  GzLines(const std::string& path, const char* mode) : file_(gzopen(path.c_str(), mode)) {}
  ~GzLines() {
    if (file_) gzclose(file_);
  }
  GzLines(const GzLines&) = delete;
  GzLines& operator=(const GzLines&) = delete;
  explicit operator bool() const { return file_ != nullptr; }
  // False once any write has failed (a full disk shows when zlib hands its buffer on, so a
  // write can fail lines after the one that filled it); `error()` says why.
  bool Write(const std::string& line) {
    // An error sticks: after the first failure nothing more is written, so the file holds no later
    // lines behind a gap.
    if (!file_ || !error_.empty()) return false;
    // gzwrite returns 0 for an error but also for a write of no bytes, so an empty line must skip
    // the first call or it would count as a failure.
    if ((!line.empty() && gzwrite(file_, line.data(), static_cast<unsigned>(line.size())) == 0) ||
        gzwrite(file_, "\n", 1) == 0)
      NoteError();
    return error_.empty();
  }
  // Flushes and closes; false (with `error()`) when the file did not get all of it.
  bool Close() {
    if (!file_) return error_.empty();
    // gzclose releases the handle even when it reports an error, so file_ is cleared at once to
    // keep the destructor from closing it again. The reason has to come from rc, as gzerror cannot
    // be asked about a closed file.
    const int rc = gzclose(file_);
    file_ = nullptr;
    if (rc != Z_OK && error_.empty()) error_ = rc == Z_ERRNO ? std::strerror(errno) : "zlib error " + std::to_string(rc);
    return error_.empty();
  }
  const std::string& error() const { return error_; }

  enum class Got { Line, End, Cut, Damaged };
  // One whole line. Cut: the file stops inside a line or inside its compressed data (a killed
  // run); Damaged: the compressed data is corrupt. `why` says what zlib found.
  Got Read(std::string* line, std::string* why) {
    line->clear();
    if (!file_) return Got::End;
    char buf[4096];
    // gzgets returns at most 4095 characters a call, so a longer line arrives in pieces and is
    // joined until its newline turns up.
    while (gzgets(file_, buf, sizeof buf)) {
      *line += buf;
      if (!line->empty() && line->back() == '\n') {
        line->pop_back();
        return Got::Line;
      }
    }
    // gzgets returns null at the end of the file as well as on an error; only gzerror tells the
    // two apart.
    int err = Z_OK;
    const char* msg = gzerror(file_, &err);
    *why = msg ? msg : "";
    if (err == Z_BUF_ERROR) return Got::Cut;  // "unexpected end of file"
    if (err != Z_OK && err != Z_STREAM_END) return Got::Damaged;
    return line->empty() ? Got::End : Got::Cut;  // a last line without its newline
  }

 private:
  void NoteError() {
    int err = Z_OK;
    const char* msg = gzerror(file_, &err);
    // With Z_ERRNO the cause lies in the system call, so its text comes from errno rather than
    // from zlib.
    error_ = err == Z_ERRNO ? std::strerror(errno) : (msg && *msg ? msg : "write failed");
  }
  gzFile file_;
  std::string error_;
};

}  // namespace

void AddGameStateToHash(Runtime& rt) {
  // The values are read when a digest is computed, not now, so rt must outlive the registered
  // function. Recording and replay must both register it, or their digests cover different state.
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
  // What moves the state on, traced though not hashed.
  rt.Service<StateHash>().details.push_back([&rt](const std::function<void(const std::string&)>& line) {
    // Objects with the same name get the same prefix; only their order in the scene tells their
    // lines apart.
    for (Scene* scene : rt.LoadedScenes())
      for (const auto& object : scene->Objects()) {
        const std::string who = "object " + object->name + " ";
        if (auto* cc = object->GetComponent<CharacterController>()) {
          const glm::vec3 v = cc->velocity(), n = cc->groundNormal();
          line(who + "controller velocity" + TraceExact({v.x, v.y, v.z}) + " ground" + TraceExact({n.x, n.y, n.z}));
        }
        if (auto* body = object->GetComponent<Rigidbody>()) {
          const glm::vec3 v = body->velocity(), w = body->angularVelocity();
          line(who + "body velocity" + TraceExact({v.x, v.y, v.z}) + " spin" + TraceExact({w.x, w.y, w.z}));
        }
        if (auto* agent = object->GetComponent<NavAgent>()) line(who + "agent " + agent->TraceText());
        if (auto* ai = object->GetComponent<kit::NpcAi>()) line(who + "ai " + ai->TraceText());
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
  // The number of the last whole line read. While it is 0, messages carry only the path.
  int number = 0;
  bool ended = false;
  // Returns nullopt so that a caller can set the message and leave Load in one statement.
  auto fail = [&](const std::string& why) {
    *error = path + (number > 0 ? ":" + std::to_string(number) : std::string()) + ": " + why;
    return std::nullopt;
  };
  // zlib names the file itself; the message above already does.
  auto zlibWhy = [&](std::string why) { return why.rfind(path + ": ", 0) == 0 ? why.substr(path.size() + 2) : why; };
  std::string why;
  GzLines::Got got = in.Read(&line, &why);
  if (got == GzLines::Got::Damaged) return fail("the recording is damaged (" + zlibWhy(why) + ")");
  // The first line must match exactly, so a file in another format is refused before any of its
  // lines are interpreted.
  if (got != GzLines::Got::Line || line != kMagic)
    return fail("not a recording (expected \"" + std::string(kMagic) + "\")");
  number = 1;
  while ((got = in.Read(&line, &why)) == GzLines::Got::Line) {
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
      // std::ws drops the blank after the key; getline then takes the rest of the line as one
      // value, inner spaces included.
      std::getline(words >> std::ws, rawValue);
      StoreValue v;
      std::string key;
      if (!UnescapeWord(rawKey, &key)) return fail("bad profile key");
      if (kind == "i") {
        v.kind = StoreValue::Kind::Int;
        // std::stoi throws both for text without a number and for one out of range; both must
        // become a load error rather than leave this function as an exception.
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
      // Bounded like a script's frames, so a damaged or hand-made file cannot play for ever.
      if (frame > Driver::kMaxFrames)
        return fail("frame " + std::to_string(frame) + " is past the longest run a recording may hold (" +
                    std::to_string(Driver::kMaxFrames) + " frames)");
      std::string rest;
      std::getline(words >> std::ws, rest);
      if (tag == "e") {
        std::string why;
        auto e = InputEvent::Parse(rest, &why);
        if (!e) return fail(why);
        // Kept in file order, which is the order of playback: the Replayer walks this list once
        // and never sorts it.
        r.events.emplace_back(frame, std::move(*e));
      } else if (tag == "c") {
        r.commands.emplace_back(frame, rest);
      } else if (tag == "h") {
        uint64_t hash = 0;
        if (std::sscanf(rest.c_str(), "%" SCNx64, &hash) != 1) return fail("h needs a hex digest");
        // Keyed by frame for the lookup at the end of each replayed frame; a second digest for the
        // same frame replaces the first.
        r.hashes[frame] = hash;
      } else {
        r.endFrame = frame;
        ended = true;
      }
    } else if (!tag.empty()) {
      return fail("unknown line '" + tag + "'");
    }
  }
  if (got == GzLines::Got::Damaged)
    return fail("the recording is damaged after line " + std::to_string(number) + " (" + zlibWhy(why) + ")");
  if (got == GzLines::Got::Cut) {
    // The run was killed while writing: a line cut in two (a digest among them) would read as
    // something it never said, so play the whole lines and say where they stop.
    r.cutAfterLine = number;
    ended = false;
  }
  if (!ended) {
    if (r.hashes.empty())
      return fail("the recording stops after line " + std::to_string(number) +
                  ", before its first state digest: there is nothing to check a replay against");
    r.endFrame = r.hashes.rbegin()->first;
    // Also marks a file that stops neatly between two lines, which Read reports as End and not as
    // Cut.
    if (r.cutAfterLine == 0) r.cutAfterLine = number;
  } else if (r.hashes.empty() && r.endFrame >= kReplayHashEvery) {
    // A run shorter than kReplayHashEvery frames is let through, as it may have ended before a
    // digest was due.
    return fail("the recording holds no state digests, though its run lasted " + std::to_string(r.endFrame) +
                " frames: there is nothing to check a replay against");
  }
  return r;
}

// --- recording ---

struct Recorder::State {
  // Only the Recorder owns this state. The hooks hold weak pointers, so one that is called after
  // the Recorder is gone finds nothing and returns.
  Runtime& rt;
  std::string path;
  GzLines out;
  bool stopped = false;
  bool reported = false;
  // Mode "w" empties a file that already exists at this path.
  State(Runtime& r, const std::string& p) : rt(r), path(p), out(p, "wb6") {}
  // Every line goes through here: the first failure is an error line in the log, at once.
  void Write(const std::string& line) {
    if (!out.Write(line)) Report();
  }
  void Report() {
    // One failure makes every later write fail too; the flag keeps that to a single log line. A
    // file that never opened has no error text and is not reported here, but through ok().
    if (reported || out.error().empty()) return;
    reported = true;
    rt.log().Error("recording: writing " + path + " failed (" + out.error() + "); the recording is incomplete");
  }
};

// Writes the header and the profile as it stands now, then installs the hooks. It must therefore
// run before the game changes the profile, or the replay would start from other values. If the
// file cannot be opened, it returns early and installs nothing.
Recorder::Recorder(Runtime& rt, const std::string& path, uint64_t seed, const std::string& scene)
    : state_(std::make_shared<State>(rt, path)) {
  State& s = *state_;
  if (!s.out) return;
  s.Write(kMagic);
  s.Write("seed " + std::to_string(seed));
  s.Write("scene " + EscapeWord(scene));
  const ProfileStore& store = *rt.store();
  for (const std::string& key : store.Keys()) {
    const std::optional<StoreValue> v = store.Find(key);
    if (!v) continue;
    switch (v->kind) {
      case StoreValue::Kind::Int: s.Write("p i " + EscapeWord(key) + " " + std::to_string(v->i)); break;
      case StoreValue::Kind::Float: s.Write("p f " + EscapeWord(key) + " " + FloatText(v->f)); break;
      case StoreValue::Kind::Text: s.Write("p t " + EscapeWord(key) + " " + EscapeWord(v->s)); break;
    }
  }
  std::weak_ptr<State> weak = state_;
  rt.Service<InputFeed>().recorder = [weak](int64_t frame, const InputEvent& e) {
    if (auto st = weak.lock(); st && !st->stopped) st->Write("e " + std::to_string(frame) + " " + e.Format());
  };
  rt.JoinPhase(FramePhase::EndOfFrame, [weak] {
    auto st = weak.lock();
    if (!st || st->stopped) return;
    // Taken in the same phase as the Replayer's check, so a digest and its comparison belong to
    // the same point of the frame.
    const int64_t frame = st->rt.time.frameCount;
    StateHash& hash = st->rt.Service<StateHash>();
    if (frame % kReplayHashEvery == 0)
      st->Write("h " + std::to_string(frame) + " " + Hex(hash.Compute()));
    else if (hash.trace)
      hash.Compute();  // a trace follows every frame, so it names the frame where two runs part
  });
}

Recorder::~Recorder() { Finish(); }

// Writes the last frame and closes the file; a second call, such as the destructor's, only returns
// the result again. Setting stopped first keeps the hooks from writing behind the "end" line.
bool Recorder::Finish() {
  State& s = *state_;
  if (!s.stopped) {
    s.stopped = true;
    s.rt.Service<InputFeed>().recorder = nullptr;
    s.Write("end " + std::to_string(s.rt.time.frameCount));
    // zlib still holds buffered data at this point, so a full disk may show only on closing.
    if (!s.out.Close()) s.Report();
  }
  return s.out.error().empty();
}

// True only while the file is open, so it turns false after Finish as well; ask it right after
// construction.
bool Recorder::ok() const { return static_cast<bool>(state_->out); }

// Takes the driver's one onCommand slot, which Replayer::Run also sets and later clears, so the
// same driver cannot serve both at once.
void Recorder::Attach(Driver& driver) {
  std::weak_ptr<State> weak = state_;
  driver.onCommand = [weak](const std::string& line) {
    if (auto st = weak.lock(); st && !st->stopped) st->Write("c " + std::to_string(st->rt.time.frameCount) + " " + line);
  };
}

// --- playback ---

struct Replayer::State {
  Runtime& rt;
  Recording rec;
  // Index of the first event not yet applied; it only moves forward.
  size_t nextEvent = 0;
  size_t nextCommand = 0;
  size_t hashesChecked = 0;
  std::string divergence;  // the first difference, once found
  bool stopped = false;
  State(Runtime& r, Recording recording) : rt(r), rec(std::move(recording)) {}
};

// Events go in during OutsideInput and digests are compared at EndOfFrame, so each comparison sees
// the effect of that frame's input.
Replayer::Replayer(Runtime& rt, Recording recording)
    : state_(std::make_shared<State>(rt, std::move(recording))) {
  std::weak_ptr<State> weak = state_;
  rt.JoinPhase(FramePhase::OutsideInput, [weak] {
    auto st = weak.lock();
    if (!st || st->stopped) return;
    const int64_t frame = st->rt.time.frameCount;
    InputFeed& feed = st->rt.Service<InputFeed>();
    auto& events = st->rec.events;
    // Using <= rather than == keeps the queue moving: an event for frame 7 still goes in at frame
    // 8 if frame 7 had no chance to apply it, instead of blocking all that follow.
    while (st->nextEvent < events.size() && events[st->nextEvent].first <= frame) {
      feed.Apply(events[st->nextEvent].second);
      ++st->nextEvent;
    }
  });
  rt.JoinPhase(FramePhase::EndOfFrame, [weak] {
    auto st = weak.lock();
    // Once the runs differ, later digests would mostly differ too, so only the first difference is
    // kept.
    if (!st || st->stopped || !st->divergence.empty()) return;
    const int64_t frame = st->rt.time.frameCount;
    StateHash& hash = st->rt.Service<StateHash>();
    auto it = st->rec.hashes.find(frame);
    if (it == st->rec.hashes.end()) {
      if (hash.trace) hash.Compute();  // traced every frame, as the recording run was
      return;
    }
    const uint64_t now = hash.Compute();
    ++st->hashesChecked;
    if (now != it->second)
      st->divergence = "replay differs from the recording at frame " + std::to_string(frame) + " (recorded " +
                       Hex(it->second) + ", replayed " + Hex(now) + ")";
  });
}

Replayer::~Replayer() { state_->stopped = true; }

// Sets the recorded keys and leaves others in the store alone, so the profile equals the recorded
// one only if the store held no further keys. Call it before the game reads its profile.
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

// Plays the commands, then the remaining frames, and returns 1 on a difference or else the
// script's own code.
int Replayer::Run(Driver& driver) {
  State& s = *state_;
  std::ostream& out = driver.out();
  driver.onCommand = [&s, &driver](const std::string& line) {
    // Commands are paired by position: the nth one the driver starts is held against the nth
    // recorded one.
    const size_t n = s.nextCommand++;
    if (!s.divergence.empty() || n >= s.rec.commands.size()) return;
    // Actions taken between frames (the monkey's scene changes) wait for their frame; a script's
    // commands follow each other and are there already.
    while (s.divergence.empty() && s.rt.time.frameCount < s.rec.commands[n].first) driver.RunFrames(1);
    // A command that starts at another frame than it did means the run took another course.
    const int64_t frame = s.rt.time.frameCount;
    // Only a late start is left to catch here. For a command recorded at frame 120, a replay at
    // 118 first runs two frames and matches; one already at 125 is a difference.
    if (s.divergence.empty() && s.rec.commands[n].first != frame)
      s.divergence = "command \"" + line + "\" began at frame " + std::to_string(frame) + ", recorded at frame " +
                     std::to_string(s.rec.commands[n].first);
  };
  // Hands the driver the text of the difference, which stays empty while the runs agree.
  driver.abortCheck = [&s] { return s.divergence; };
  int code = 0;
  if (!s.rec.commands.empty()) {
    std::string script;
    for (const auto& [frame, line] : s.rec.commands) script += line + "\n";
    code = driver.RunText(script, "replay");
  }
  // Covers the frames after the last command, or the whole run when no commands were recorded.
  while (s.divergence.empty() && s.rt.time.frameCount < s.rec.endFrame && !s.rt.platform().quitRequested)
    driver.RunFrames(1);
  // Both functions refer to this Replayer's state, so they must not stay in a driver that may
  // outlive it.
  driver.onCommand = nullptr;
  driver.abortCheck = nullptr;
  if (!s.divergence.empty()) {
    out << "replay: " << s.divergence << "\n";
    return 1;
  }
  if (s.rec.cutAfterLine > 0)
    out << "replay: the recording was cut off after line " << s.rec.cutAfterLine << "; played its whole lines, to frame "
        << s.rec.endFrame << "\n";
  out << "replay: " << s.rt.time.frameCount << " frames, " << s.hashesChecked << " state digests matched the recording\n";
  return code;
}

}  // namespace bk
