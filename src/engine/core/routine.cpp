/*
 * Owns a coroutine frame: assigning over or destroying a routine destroys its frame, and each step
 * clears the last wait, resumes the body and rethrows what it threw.
 */
#include "engine/core/routine.h"

namespace engine {

Routine& Routine::operator=(Routine&& o) noexcept {
  if (this != &o) {
    if (handle_) handle_.destroy();
    handle_ = std::exchange(o.handle_, {});
  }
  return *this;
}

Routine::~Routine() {
  if (handle_) handle_.destroy();
}

bool Routine::MoveNext() {
  if (!handle_ || handle_.done()) return false;
  handle_.promise().current = Wait{};
  handle_.resume();
  if (auto error = std::exchange(handle_.promise().error, nullptr)) std::rethrow_exception(error);
  return !handle_.done();
}

}  // namespace engine
