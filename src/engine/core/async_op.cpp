/*
 * Runs the completion protocol on state shared by all copies of an operation. Callbacks added
 * before completion run inside Complete, in order; later ones are posted to the main-thread queue.
 */
#include "engine/core/async_op.h"

#include <algorithm>

#include "engine/core/main_thread_queue.h"

namespace engine {

AsyncOp::AsyncOp() : state_(std::make_shared<State>()) {}

AsyncOp AsyncOp::Completed() {
  // One shared, immutable done state: routines hold it between waits, so it must not allocate.
  static const std::shared_ptr<State> done = [] {
    auto s = std::make_shared<State>();
    s->done = true;
    s->progress = 1;
    return s;
  }();
  AsyncOp op(done);
  return op;
}

void AsyncOp::OnCompleted(std::function<void()> callback) {
  if (!callback) return;
  if (state_->done) {
    MainThreadQueue::Post(std::move(callback));
    return;
  }
  state_->callbacks.push_back(std::move(callback));
}

void AsyncOp::SetProgress(float progress) {
  if (state_->done) return;
  state_->progress = std::clamp(progress, 0.f, 0.99f);
}

void AsyncOp::Complete() {
  if (state_->done) return;
  state_->done = true;
  state_->progress = 1;
  // With done already set and the list moved out, a callback that registers another gets it posted
  // and cannot grow the vector being walked.
  auto callbacks = std::move(state_->callbacks);
  state_->callbacks.clear();
  for (auto& c : callbacks) c();
}

}  // namespace engine
