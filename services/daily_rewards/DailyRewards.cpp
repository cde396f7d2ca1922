// Daily-reward calendar component.
#include "services/daily_rewards/DailyRewards.h"

#include <algorithm>
#include <limits>

#include "engine/scene/Runtime.h"
#include "engine/store/ProfileStore.h"
#include "engine/ui/Image.h"
#include "services/daily_rewards/DailyRewardClock.h"

namespace services {
namespace {

// Draws a row of day tiles from the reward list and pays out one day per successful claim. Awake
// builds the tiles, and from then on entry i of the tile list stands for day i + 1. What may be
// claimed is not kept here: State() works it out afresh from the profile keys and the calendar
// clock, and Show() paints the result and remembers it in shown_. LateUpdate compares the two, so
// widgets are rewritten only when the state differs, while OnEnable and Claim repaint regardless.
void SetChildActive(bk::GameObject& tile, const char* name, bool active) {
  if (bk::GameObject* o = tile.Find(name)) o->SetActive(active);
}

bk::Text* ChildText(bk::GameObject& o, const char* name) {
  bk::GameObject* c = o.Find(name);
  return c ? c->GetComponent<bk::Text>() : nullptr;
}

}  // namespace

void DailyRewards::Awake() {
  BuildDays();
  if (bk::Button* b = claimButton.Get()) {
    bk::Handle<DailyRewards> self(this);
    // The listener holds a handle, not a bare this, so a click that arrives after the component is
    // gone does nothing.
    b->onClick.AddListener([self] {
      if (DailyRewards* c = self.Get()) c->Claim();
    });
  }
}

void DailyRewards::BuildDays() {
  dayButtons.clear();
  // Without a tile prefab there is no row, but the status line and the claim button still work.
  if (!dayButton) return;
  bk::GameObject* parent = dayParent ? &dayParent->gameObject() : &gameObject();
  for (size_t i = 0; i < rewards.size(); ++i) {
    bk::GameObject* tile = runtime().Instantiate(dayButton, parent);
    tile->SetActive(true);
    tile->name = std::to_string(i);
    const DailyReward& r = rewards[i];
    if (bk::Text* t = ChildText(*tile, "dayText")) t->text = "DAY " + std::to_string(i + 1);
    if (bk::Text* t = ChildText(*tile, "amountText")) t->text = std::to_string(r.amount) + " " + r.label;
    if (bk::GameObject* p = tile->Find("picture"))
      if (auto* img = p->GetComponent<bk::Image>()) img->sprite = r.picture;
    dayButtons.emplace_back(tile);
  }
}

void DailyRewards::OnEnable() { Refresh(); }

void DailyRewards::LateUpdate() {
  const CalendarState now = State();
  if (!(now == shown_)) Show(now);
}

CalendarState DailyRewards::State() const {
  const int days = static_cast<int>(rewards.size());
  const CalendarTime now = runtime().Service<DailyRewardClock>().Now();
  const bk::ProfileStore* store = runtime().store();
  // With no profile store the calendar is evaluated as if nothing had ever been claimed; Claim()
  // refuses in that case, as it could not record the day.
  if (!store) return EvaluateCalendar(days, 0, std::nullopt, now);
  const std::string text = store->GetString(LAST_REWARD_TIME, "");
  std::optional<CalendarTime> last;
  // Missing and unreadable text both leave `last` empty, so the evaluation sees no earlier claim
  // time.
  if (!text.empty()) last = ParseIsoTime(text);
  return EvaluateCalendar(days, store->GetInt(LAST_REWARD, 0), last, now);
}

bool DailyRewards::Claim() {
  bk::ProfileStore* store = runtime().store();
  const CalendarState state = State();
  // The upper bound keeps rewards[day - 1] below inside the list.
  if (!store || state.claimableDay < 1 || state.claimableDay > static_cast<int>(rewards.size())) {
    Refresh();
    return false;
  }
  // Checked before the new time overwrites the text, which is the last moment the unreadable value
  // can be logged. Empty text is the normal first claim and gives no warning.
  const std::string lastText = store->GetString(LAST_REWARD_TIME, "");
  if (!lastText.empty() && !ParseIsoTime(lastText))
    runtime().log().Warning("daily rewards: unreadable last claim time '" + lastText + "'; the row starts again");
  const int day = state.claimableDay;
  const DailyReward reward = rewards[day - 1];  // a copy: the payout may rebuild the scene data
  if (onClaim) onClaim(reward, day);
  const DailyRewardClock& clock = runtime().Service<DailyRewardClock>();
  // The key holds 32 bits, so a larger shift is pinned to the limit: 3000000000 seconds is stored
  // as 2147483647 where a bare cast would turn it negative.
  const int64_t shift = std::clamp<int64_t>(clock.ShiftSeconds(), std::numeric_limits<int32_t>::min(),
                                            std::numeric_limits<int32_t>::max());
  store->SetInt(LAST_REWARD, day);
  store->SetString(LAST_REWARD_TIME, FormatIsoTime(clock.Now()));
  store->SetInt(DEBUG_TIME, static_cast<int32_t>(shift));
  runtime().log().Info("daily reward: day " + std::to_string(day) + " claimed, " + std::to_string(reward.amount) +
                       " " + reward.unit);
  // Must follow the writes above, since State() reads the same keys back.
  Refresh();
  return true;
}

void DailyRewards::Refresh() { Show(State()); }

void DailyRewards::Show(const CalendarState& state) {
  shown_ = state;
  for (size_t i = 0; i < dayButtons.size(); ++i) {
    bk::GameObject* tile = dayButtons[i].Get();
    // A lost tile is skipped but keeps its place in the list, so later tiles still match their
    // days.
    if (!tile) continue;
    const DayState s = state.StateOf(static_cast<int>(i) + 1);
    if (auto* img = tile->GetComponent<bk::Image>())
      img->color = s == DayState::Claimed ? claimedColor : s == DayState::Claimable ? claimableColor : lockedColor;
    SetChildActive(*tile, "claimedMark", s == DayState::Claimed);
    SetChildActive(*tile, "lock", s == DayState::Locked);
    SetChildActive(*tile, "highlight", s == DayState::Claimable);
  }
  if (bk::Text* t = statusText.Get()) t->text = StatusFor(state);
  if (bk::Button* b = claimButton.Get()) {
    b->interactable = state.claimableDay > 0;
    if (bk::Text* label = ChildText(b->gameObject(), "Text"))
      label->text = state.claimableDay > 0 ? "CLAIM DAY " + std::to_string(state.claimableDay) : "CLAIMED";
  }
}

std::string DailyRewards::StatusFor(const CalendarState& state) const {
  using Reason = CalendarState::Reason;
  // At least 1, because an empty reward list would otherwise make the remainder below divide by
  // zero.
  const int days = std::max<int>(1, static_cast<int>(rewards.size()));
  switch (state.reason) {
    case Reason::FirstClaim: return "Your first daily reward is ready";
    case Reason::NextInRow: return "Day " + std::to_string(state.claimableDay) + " is ready: keep the streak going";
    case Reason::Restarted: return "You missed a day: the row starts again at day 1";
    case Reason::ClaimedToday:
      // The remainder wraps the row: with 7 days, 3 claimed gives day 4, and 7 claimed gives day 1
      // again.
      return "Come back tomorrow for day " + std::to_string(state.claimedDays % days + 1);
    case Reason::ClockBehind: return "Your clock is behind your last claim: come back later";
  }
  return {};
}

}  // namespace services
