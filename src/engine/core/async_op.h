#pragma once

#include <functional>
#include <memory>
#include <vector>

namespace engine {

// An asynchronous operation (scene load, resource load, web request...), shared by value: copies refer to the same
// operation. Main thread only. Its done flag and progress change only at publish (the start of a frame), when the
// producer's completion, posted to the main-thread queue, runs; so a routine that yields it resumes in the frame
// whose publish finished it.
class AsyncOp {
 public:
  // A new operation, not done, progress 0.
  AsyncOp();
  // An operation that is already done (progress 1); no allocation.
  static AsyncOp Completed();

  bool IsDone() const { return state_->done; }
  // 0..1; below 1 until done.
  float Progress() const { return state_->progress; }

  // Called once when the operation is done; never inside this call: for an operation that is already done the
  // callback runs at the next publish.
  void OnCompleted(std::function<void()> callback);

  // Producer side, main thread (normally inside a posted completion): progress is kept below 1 until Complete.
  void SetProgress(float progress);
  void Complete();

  bool operator==(const AsyncOp& o) const { return state_ == o.state_; }

 private:
  struct State {
    bool done = false;
    float progress = 0;
    std::vector<std::function<void()>> callbacks;
  };
  explicit AsyncOp(std::shared_ptr<State> state) : state_(std::move(state)) {}
  std::shared_ptr<State> state_;
};

}  // namespace engine
