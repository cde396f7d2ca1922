// The kit's slow-motion effect (head shots, big blasts): a brief low time scale measured in
// real time, asked of the time-scale owner as "slow motion" and withdrawn when it ends. One
// per runtime: rt.Service<kit::SlowMotion>().
#pragma once

namespace bk {
class Runtime;
}

namespace kit {

class SlowMotion {
 public:
  static constexpr const char* kRequest = "slow motion";  // its name with the time-scale owner

  explicit SlowMotion(bk::Runtime& rt);

  // Sets the time scale to `scale` for `realSeconds` of unscaled time. Starting again while
  // it runs restarts the clock with the new values.
  void Start(float scale = 0.3f, float realSeconds = 1.f);
  // Ends the effect now: its request goes; a pause or a result screen that froze time
  // meanwhile keeps its own.
  void Off();
  bool active() const { return active_; }

 private:
  void Tick();

  bk::Runtime& rt_;
  bool active_ = false;
  float scale_ = 1.f;
  double endsAt_ = 0;  // unscaled seconds
};

}  // namespace kit
