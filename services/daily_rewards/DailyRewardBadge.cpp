// Daily reward badge.
#include "services/daily_rewards/DailyRewardBadge.h"

#include "engine/scene/GameObject.h"

namespace services {

// Shows the badge while the calendar has a claimable day, touching it only on a change; no
// calendar hides it.
void DailyRewardBadge::Apply() {
  bk::GameObject* mark = badge.Get();
  if (!mark) return;
  const DailyRewards* c = calendar.Get();
  const bool waiting = c && c->State().claimableDay > 0;
  if (mark->activeSelf() != waiting) mark->SetActive(waiting);
}

}  // namespace services
