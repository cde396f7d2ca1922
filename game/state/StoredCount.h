// Stored counts (coins, gems, medkits, grenades, level keys) are 32-bit profile integers. Every
// change to one goes through here, so a large balance stops at the largest value instead of
// wrapping into a negative one (and a count driven far below zero stops at the smallest).
#pragma once

#include <cstdint>
#include <string>

namespace bk {
class ProfileStore;
}

// value + amount, held inside the 32-bit range.
int32_t SaturatingAdd(int32_t value, int64_t amount);

// Reads `key` (`absent` when not stored), adds `amount` with saturation, writes the result back
// and returns it. Without a store nothing is written and the sum is returned all the same.
int32_t AddToStoredCount(bk::ProfileStore* store, const std::string& key, int32_t absent, int64_t amount);
