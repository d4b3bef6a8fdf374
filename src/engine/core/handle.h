#pragma once

#include <cstdint>
#include <type_traits>

#include "engine/core/object.h"

namespace engine {

// The table behind Handle<T>: a slot per live object, and a generation that changes when the object is released,
// so that a stale handle never finds another object. Lookups are lock-free and safe from any thread (the table never
// moves); acquiring and releasing slots take a mutex.
namespace handle_table {
uint32_t Acquire(Object* object, uint32_t* generation);
void Release(uint32_t slot);
Object* Lookup(uint32_t slot, uint32_t generation);
// Slots in use (a world reset checks that none is left over).
int LiveCount();
}  // namespace handle_table

// A weak reference to an engine object: {slot, generation}, 8 bytes. `Get()` is the object, or null once it has
// been destroyed. Everything that can outlive its target (routines, tweens, timers, completions, delegate targets)
// holds one of these, never a raw pointer.
template <class T>
class Handle {
 public:
  Handle() = default;
  Handle(std::nullptr_t) {}
  Handle(T* object) {  // NOLINT: implicit, like a pointer
    if (object) {
      slot_ = object->HandleSlot();
      generation_ = object->HandleGeneration();
    }
  }
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Handle(const Handle<U>& other) : Handle(static_cast<T*>(other.Get())) {}

  T* Get() const {
    static_assert(std::is_base_of_v<Object, T>, "Handle<T> needs an engine Object");
    return static_cast<T*>(handle_table::Lookup(slot_, generation_));
  }
  T* operator->() const { return Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  // True when the handle once pointed at something (alive or not).
  bool IsSet() const { return generation_ != 0; }
  void Reset() { slot_ = generation_ = 0; }

  uint32_t slot() const { return slot_; }
  uint32_t generation() const { return generation_; }
  bool operator==(const Handle& o) const { return slot_ == o.slot_ && generation_ == o.generation_; }

 private:
  uint32_t slot_ = 0;
  uint32_t generation_ = 0;  // 0: null handle
};

static_assert(sizeof(Handle<Object>) == 8);

}  // namespace engine
