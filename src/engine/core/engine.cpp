/*
 * Runs the frame loop and the app's lifecycle from one static State. StepFrame initialises on
 * demand, then calls the phase handlers and the world's passes in a fixed order, so later stages
 * see what earlier ones did. Pause and quit go out through their own handler lists around the
 * world broadcasts. Handlers live in State, which Init does not clear, and a std::exception from
 * one is logged so that the others still run.
 */
#include "engine/core/engine.h"

#include <chrono>
#include <fstream>
#include <sstream>
#include <map>
#include <thread>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/main_thread.h"
#include "engine/core/main_thread_queue.h"
#include "engine/core/routine_runner.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/core/worker_thread.h"
#include "engine/core/world.h"

namespace engine {
namespace {

constexpr double kPacedFrameSeconds = 1.0 / 60.0;

struct PhaseHandler {
  int id;
  FramePhase phase;
  std::function<void()> run;
};

struct State {
  bool initialised = false;
  EngineOptions options;
  std::vector<PhaseHandler> handlers;
  std::vector<std::function<void(bool)>> pause_handlers;
  std::vector<std::function<void(bool)>> late_pause_handlers;
  std::vector<std::function<void()>> quit_handlers;
  bool paused = false;
  int next_id = 1;
  double fixed_accumulator = 0;
  std::chrono::steady_clock::time_point last_frame_end{};
};

State& S() {
  static State s;
  return s;
}

void RunPhase(FramePhase phase) {
  // Copied: a handler may add or remove handlers.
  std::vector<std::function<void()>> runs;
  // Handlers added during a phase wait for its next run, and one removed during it still runs this
  // time.
  for (auto& h : S().handlers)
    if (h.phase == phase) runs.push_back(h.run);
  for (auto& r : runs) {
    try {
      r();
    } catch (const std::exception& e) {
      LOG_EXCEPTION(std::string("Exception in a frame phase handler: ") + e.what());
    }
  }
}

// Turns frame time into fixed steps and keeps the remainder for later frames: from an empty
// accumulator, a delta of 2.5 steps runs two and carries half a step. The 1e-9 lets a step run
// when rounding leaves the sum a hair short. With a limit of 8, a delta of 10 steps runs 8 and
// drops the other 2.
void Physics() {
  State& s = S();
  double delta = Time::Delta();
  if (delta <= 0) return;
  s.fixed_accumulator += delta;
  int steps = 0;
  while (s.fixed_accumulator + 1e-9 >= Time::kFixedStep && steps < Time::kMaxFixedStepsPerFrame) {
    s.fixed_accumulator -= Time::kFixedStep;
    ++steps;
    World::RunFixedUpdate();
    RunPhase(FramePhase::Physics);
  }
  // Too far behind: the rest is dropped rather than carried into a spiral.
  if (steps == Time::kMaxFixedStepsPerFrame && s.fixed_accumulator >= Time::kFixedStep) s.fixed_accumulator = 0;
}

// "<package>/resources/scenes.json", when the package has one.
void LoadSceneListFrom(const std::string& package_dir) {
  std::ifstream file(package_dir + "/resources/scenes.json", std::ios::binary);
  if (!file) return;
  std::stringstream text;
  text << file.rdbuf();
  // A text that does not parse leaves the current list unchanged.
  if (auto list = SceneManager::ParseSceneList(text.str())) SceneManager::SetSceneList(std::move(*list));
}

}  // namespace

void Engine::Init(EngineOptions options) {
  State& s = S();
  if (s.initialised) World::Reset();
  s.options = std::move(options);
  SetMainThreadToCurrent();
  if (!s.options.data_dir.empty()) SetLogFile(s.options.data_dir + "/logs/brimvale.log");
  Time::Restart();
  s.fixed_accumulator = 0;
  s.last_frame_end = std::chrono::steady_clock::now();
  // A list set before Init takes precedence, and the list must be in place before scene 0 is
  // loaded.
  if (SceneManager::SceneList().empty() && !s.options.package_dir.empty()) LoadSceneListFrom(s.options.package_dir);
  SceneManager::LoadSceneNow(0);
  // Set last, so IsInitialised() is still false while scene 0 loads on a first Init.
  s.initialised = true;
}

bool Engine::IsInitialised() { return S().initialised; }
const EngineOptions& Engine::Options() { return S().options; }

void Engine::StepFrame() {
  State& s = S();
  // The options are those of the last Init, so stepping after Quit starts the engine again with
  // them.
  if (!s.initialised) Init(s.options);
  RunPhase(FramePhase::PlatformEvents);
  Time::BeginFrame();
  MainThreadQueue::Drain();
  DeliverPendingLogEvents();
  RunPhase(FramePhase::Publish);
  RunPhase(FramePhase::Input);
  World::RunStartPass();
  Physics();
  World::RunUpdate();
  RoutineRunner::RunPass();
  World::RunLateUpdate();
  RunPhase(FramePhase::Tweens);
  RunPhase(FramePhase::Audio);
  RunPhase(FramePhase::Render);
  RunPhase(FramePhase::Gui);
  RoutineRunner::RunEndOfFramePass();
  RunPhase(FramePhase::EndOfFrame);
  World::RunDestroyPass();
  RunPhase(FramePhase::AfterDestroy);
  FlushLog();
  if (s.options.pace) {
    // The target counts from the end of the previous frame, its sleep included: after 10 ms of
    // work the sleep is about 6.7 ms, and after 20 ms there is none and the delay is not made up
    // later.
    auto target = s.last_frame_end + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                         std::chrono::duration<double>(kPacedFrameSeconds));
    auto now = std::chrono::steady_clock::now();
    if (target > now) std::this_thread::sleep_for(target - now);
  }
  s.last_frame_end = std::chrono::steady_clock::now();
}

void Engine::StepFrames(int n) {
  for (int i = 0; i < n; ++i) StepFrame();
}

void Engine::SendPause(bool paused) {
  // Set before any handler runs, so handlers and hooks that ask IsAppPaused() get the new value.
  S().paused = paused;
  for (auto& h : std::vector<std::function<void(bool)>>(S().pause_handlers)) {
    try {
      h(paused);
    } catch (const std::exception& e) {
      LOG_EXCEPTION(std::string("Exception in a pause handler: ") + e.what());
    }
  }
  World::BroadcastPause(paused);
  for (auto& h : std::vector<std::function<void(bool)>>(S().late_pause_handlers)) {
    try {
      h(paused);
    } catch (const std::exception& e) {
      LOG_EXCEPTION(std::string("Exception in a pause handler: ") + e.what());
    }
  }
}

bool Engine::IsAppPaused() { return S().paused; }

void Engine::AddPauseHandler(std::function<void(bool)> handler) {
  if (handler) S().pause_handlers.push_back(std::move(handler));
}

void Engine::AddLatePauseHandler(std::function<void(bool)> handler) {
  if (handler) S().late_pause_handlers.push_back(std::move(handler));
}

void Engine::AddQuitHandler(std::function<void()> handler) {
  if (handler) S().quit_handlers.push_back(std::move(handler));
}
void Engine::SendFocus(bool focused) { World::BroadcastFocus(focused); }

void Engine::Leave() {
  SendFocus(false);
  SendPause(true);
}

void Engine::Return() {
  SendPause(false);
  SendFocus(true);
}

void Engine::Quit(const std::function<void()>& before_teardown) {
  State& s = S();
  // Before the first Init, or after a finished Quit, nothing is called.
  if (!s.initialised) return;
  World::BroadcastQuit();
  for (auto& h : std::vector<std::function<void()>>(s.quit_handlers)) {
    try {
      h();
    } catch (const std::exception& e) {
      LOG_EXCEPTION(std::string("Exception in a quit handler: ") + e.what());
    }
  }
  if (before_teardown) {
    try {
      before_teardown();
    } catch (const std::exception& e) {
      LOG_EXCEPTION(std::string("Exception before the quit teardown: ") + e.what());
    }
  }
  World::TearDownAllScenes();
  // Routines are cleared after the teardown, which also covers those its hooks start.
  RoutineRunner::Clear();
  SceneManager::JoinLoads();
  WorkerThread::StopAll(2000);
  FlushLog();
  s.initialised = false;
}

int Engine::AddPhaseHandler(FramePhase phase, std::function<void()> handler) {
  // Ids only grow and are not reset with the world, so an id already removed does not match a
  // later handler.
  int id = S().next_id++;
  S().handlers.push_back({id, phase, std::move(handler)});
  return id;
}

void Engine::RemovePhaseHandler(int id) {
  auto& h = S().handlers;
  std::erase_if(h, [&](const PhaseHandler& p) { return p.id == id; });
}

}  // namespace engine

namespace engine::detail {
// World::Reset leaves the engine uninitialised.
void MarkEngineReset() {
  // Both flags go, but handlers, options and next_id stay.
  S().initialised = false;
  S().paused = false;
}
}  // namespace engine::detail
