#pragma once

#include <functional>
#include <memory>
#include <stop_token>
#include <string>

namespace engine {

// A named background thread (std::jthread). The body gets a stop token and must return within 1 s of a stop
// request (wait on a Monitor or SleepMs in short steps, testing the token). Any thread may create one.
// Engine quit asks every live worker to stop and waits 2 s for each, then logs and leaves it; a world reset joins
// them all. The destructor requests a stop and joins.
class WorkerThread {
 public:
  WorkerThread(std::string name, std::function<void(std::stop_token)> body);
  ~WorkerThread();
  WorkerThread(const WorkerThread&) = delete;
  WorkerThread& operator=(const WorkerThread&) = delete;

  const std::string& name() const;
  void RequestStop();
  bool StopRequested() const;
  // The body has returned.
  bool Finished() const;
  // Waits for the body to return; false when it did not within `timeout_ms` (the thread is left running).
  bool WaitFinished(int timeout_ms) const;
  void Join();

  // Engine: every live worker.
  static void StopAll(int wait_ms_each);
  static void JoinAll();
  static int LiveCount();

  struct State;

 private:
  std::shared_ptr<State> state_;
};

}  // namespace engine
