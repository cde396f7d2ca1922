// Saturating changes to stored counts.
#include "game/state/StoredCount.h"

#include <algorithm>
#include <limits>

#include "engine/store/ProfileStore.h"

int32_t SaturatingAdd(int32_t value, int64_t amount) {
  constexpr int64_t lo = std::numeric_limits<int32_t>::min();
  constexpr int64_t hi = std::numeric_limits<int32_t>::max();
  // Clamp the amount first: the sum of two int64 values could itself overflow.
  const int64_t step = std::clamp(amount, lo - hi, hi - lo);
  return static_cast<int32_t>(std::clamp(static_cast<int64_t>(value) + step, lo, hi));
}

int32_t AddToStoredCount(bk::ProfileStore* store, const std::string& key, int32_t absent, int64_t amount) {
  const int32_t now = store ? store->GetCount(key, absent) : absent;
  const int32_t next = SaturatingAdd(now, amount);
  if (store) store->SetInt(key, next);
  return next;
}
