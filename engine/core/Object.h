// Identity for engine objects and the Handle<T> that every cross-object reference uses:
// a slot index plus a generation, so a reference to a destroyed object reads as empty.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

namespace bk {

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  uint32_t SlotIndex() const { return slot_; }
  uint32_t Generation() const { return generation_; }

 private:
  uint32_t slot_;
  uint32_t generation_;
};

namespace detail {
// Resolves a slot to its live object, or null once the generation has moved on.
Object* ResolveSlot(uint32_t slot, uint32_t generation);
}  // namespace detail

// A handle's target is always a T: it converts implicitly only upward (Handle<Derived> to
// Handle<Base>), and a downcast is explicit and checked, As<Derived>(), empty when the target
// is not one.
template <class T>
class Handle {
 public:
  Handle() = default;
  Handle(std::nullptr_t) {}
  Handle(T* target) {  // NOLINT: implicit, like assigning a reference field
    if (target) {
      slot_ = target->SlotIndex();
      generation_ = target->Generation();
    }
  }
  template <class U>
    requires std::is_convertible_v<U*, T*>
  Handle(const Handle<U>& other) : Handle(static_cast<T*>(other.Get())) {}  // NOLINT: upward only

  // The target as a U when it is one (and alive), else an empty handle.
  template <class U>
  Handle<U> As() const {
    return Handle<U>(dynamic_cast<U*>(Get()));
  }

  // The live target, or null when none was set or it has been destroyed.
  T* Get() const { return slot_ ? static_cast<T*>(detail::ResolveSlot(slot_, generation_)) : nullptr; }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  void Reset() { slot_ = 0; generation_ = 0; }

  bool operator==(const Handle& o) const { return Get() == o.Get(); }
  bool operator==(const T* p) const { return Get() == p; }

 private:
  uint32_t slot_ = 0;  // 0 means none
  uint32_t generation_ = 0;
};

}  // namespace bk
