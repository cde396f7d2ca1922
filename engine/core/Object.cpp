// Slot table behind Handle<T>. All access is on the main thread.
#include "engine/core/Object.h"

namespace bk {
namespace {

struct Slot {
  Object* object = nullptr;
  uint32_t generation = 0;
};

struct SlotTable {
  std::vector<Slot> slots{1};  // slot 0 is reserved for "none"
  std::vector<uint32_t> free;
};

SlotTable& Table() {
  static SlotTable table;
  return table;
}

}  // namespace

Object::Object() {
  SlotTable& t = Table();
  if (!t.free.empty()) {
    slot_ = t.free.back();
    t.free.pop_back();
  } else {
    slot_ = static_cast<uint32_t>(t.slots.size());
    t.slots.emplace_back();
  }
  Slot& s = t.slots[slot_];
  s.object = this;
  generation_ = s.generation;
}

Object::~Object() {
  SlotTable& t = Table();
  Slot& s = t.slots[slot_];
  s.object = nullptr;
  ++s.generation;
  t.free.push_back(slot_);
}

namespace detail {
Object* ResolveSlot(uint32_t slot, uint32_t generation) {
  SlotTable& t = Table();
  if (slot >= t.slots.size()) return nullptr;
  const Slot& s = t.slots[slot];
  return s.generation == generation ? s.object : nullptr;
}
}  // namespace detail

}  // namespace bk
