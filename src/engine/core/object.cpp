/*
 * Gives each Object an instance id and a handle slot on construction, and gives the slot back
 * once, at destruction or earlier.
 */
#include "engine/core/object.h"

#include <atomic>

#include "engine/core/handle.h"

namespace engine {
namespace {
std::atomic<int32_t> g_next_instance_id{1};
}  // namespace

namespace detail {
void RestartInstanceIds() { g_next_instance_id.store(1); }
}  // namespace detail

Object::Object(std::string name) : name_(std::move(name)), instance_id_(g_next_instance_id.fetch_add(1)) {
  slot_ = handle_table::Acquire(this, &generation_);
}

Object::~Object() { ReleaseObjectHandle(*this); }

void ReleaseObjectHandle(Object& object) {
  // Slot 0 means none is held, so the destructor's call after an earlier release does nothing.
  if (!object.alive_ && object.slot_ == 0) return;
  object.alive_ = false;
  if (object.slot_ != 0) {
    handle_table::Release(object.slot_);
    object.slot_ = 0;
  }
}

}  // namespace engine
