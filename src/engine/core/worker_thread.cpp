/*
 * Runs a function on a named thread and lets others stop, await and count such threads. Each
 * handle owns a shared State, while a process-wide list keeps weak references to them. The static
 * calls first take strong references through Snapshot and then wait without holding the list's
 * lock. Stopping is cooperative: a request sets the token, and the body has to notice it.
 */
#include "engine/core/worker_thread.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/core/log.h"

namespace engine {

struct WorkerThread::State {
  std::string name;
  std::jthread thread;
  mutable std::mutex mutex;
  mutable std::condition_variable finished_cv;
  bool finished = false;
};

namespace {

struct Registry {
  std::mutex mutex;
  std::vector<std::weak_ptr<WorkerThread::State>> live;
};

Registry& Reg() {
  // Allocated and never freed, so threads and handles that outlive static destruction can still
  // reach the list.
  static Registry* r = new Registry;
  return *r;
}

std::vector<std::shared_ptr<WorkerThread::State>> Snapshot() {
  std::lock_guard lock(Reg().mutex);
  std::vector<std::shared_ptr<WorkerThread::State>> out;
  auto& live = Reg().live;
  // Expired entries are dropped here, so the list shrinks whenever someone asks for a snapshot.
  live.erase(std::remove_if(live.begin(), live.end(), [](auto& w) { return w.expired(); }), live.end());
  for (auto& w : live)
    if (auto s = w.lock()) out.push_back(s);
  return out;
}

void JoinState(WorkerThread::State& s) {
  // A thread that joined itself would deadlock, so a call from the worker's own body does nothing.
  if (s.thread.joinable() && s.thread.get_id() != std::this_thread::get_id()) s.thread.join();
}

}  // namespace

WorkerThread::WorkerThread(std::string name, std::function<void(std::stop_token)> body)
    : state_(std::make_shared<State>()) {
  state_->name = std::move(name);
  std::weak_ptr<State> weak = state_;
  // The body gets a raw pointer because a strong one could make the worker the last owner of its
  // own thread object. The destructor's join keeps the State in place until the body ends.
  State* raw = state_.get();
  state_->thread = std::jthread([raw, body = std::move(body)](std::stop_token token) {
    try {
      body(token);
    } catch (const std::exception& e) {
      LOG_EXCEPTION("Exception in worker thread '" + raw->name + "': " + e.what());
    } catch (...) {
      LOG_EXCEPTION("Exception in worker thread '" + raw->name + "': unknown exception");
    }
    // Reached after an exception too. Setting the flag under the lock keeps a waiter from missing
    // the change between its test and its sleep.
    std::lock_guard lock(raw->mutex);
    raw->finished = true;
    raw->finished_cv.notify_all();
  });
  std::lock_guard lock(Reg().mutex);
  Reg().live.push_back(weak);
}

WorkerThread::~WorkerThread() {
  RequestStop();
  JoinState(*state_);
}

const std::string& WorkerThread::name() const { return state_->name; }
void WorkerThread::RequestStop() { state_->thread.request_stop(); }
bool WorkerThread::StopRequested() const { return state_->thread.get_stop_token().stop_requested(); }

bool WorkerThread::Finished() const {
  std::lock_guard lock(state_->mutex);
  return state_->finished;
}

bool WorkerThread::WaitFinished(int timeout_ms) const {
  std::unique_lock lock(state_->mutex);
  // The predicate is tested first, so a finished worker returns at once, and spurious wake-ups
  // don't count as success.
  return state_->finished_cv.wait_for(lock, std::chrono::milliseconds(timeout_ms), [&] { return state_->finished; });
}

void WorkerThread::Join() { JoinState(*state_); }

void WorkerThread::StopAll(int wait_ms_each) {
  auto all = Snapshot();
  // Requests go to all workers before the first wait, so they wind down side by side. The limit
  // applies per worker: three stuck ones at 2000 ms take about 6000 ms.
  for (auto& s : all) s->thread.request_stop();
  for (auto& s : all) {
    std::unique_lock lock(s->mutex);
    if (!s->finished_cv.wait_for(lock, std::chrono::milliseconds(wait_ms_each), [&] { return s->finished; })) {
      lock.unlock();
      LOG_ERROR("worker thread '" + s->name + "' did not stop within " + std::to_string(wait_ms_each) +
                " ms; leaving it");
    }
  }
}

void WorkerThread::JoinAll() {
  auto all = Snapshot();
  for (auto& s : all) s->thread.request_stop();
  // Has no time limit, so a body that ignores its token blocks the caller here.
  for (auto& s : all) JoinState(*s);
}

int WorkerThread::LiveCount() {
  int n = 0;
  for (auto& s : Snapshot()) {
    std::lock_guard lock(s->mutex);
    // A worker whose body has ended but whose handle still exists isn't counted.
    if (!s->finished) ++n;
  }
  return n;
}

}  // namespace engine
