#pragma once

#include <functional>
#include <string>

namespace engine {

struct EngineOptions {
  std::string data_dir;     // the private data folder; the log goes to <data_dir>/logs/brimvale.log
  std::string package_dir;  // the read-only app package (assets/)
  bool headless = true;     // no window
  bool pace = false;        // sleep to 60 frames a second (the desktop app); tests never sleep
};

// Where the other engine modules plug into the frame. Handlers run in registration order within their phase.
enum class FramePhase {
  PlatformEvents,  // window and platform events, before the clocks
  Publish,         // after the main-thread queue drained: bring async results up to date (web requests...)
  Input,           // input snapshot and event dispatch
  Physics,         // once per physics step, after the FixedUpdate hooks
  Tweens,
  Audio,
  Render,
  Gui,           // immediate-mode drawing
  EndOfFrame,    // after the end-of-frame routines, before the destroy pass
  AfterDestroy,  // after the destroy pass (asset destroy queues)
};

// The frame loop (main thread):
//   platform events -> clocks -> publish (main-thread queue, then Publish handlers) -> input and event dispatch
//   -> start pass -> physics (FixedUpdate, at most 8 steps) -> Update -> routines -> LateUpdate -> tweens -> audio
//   -> render -> immediate-mode GUI -> end-of-frame routines -> destroy pass -> log flush and pacing
class Engine {
 public:
  // Records the main thread, opens the log file, reads "<package>/resources/scenes.json" (when no scene list was
  // set and the package has one) and loads scene 0. Calling it again resets the world first.
  static void Init(EngineOptions options = {});
  static bool IsInitialised();
  static const EngineOptions& Options();

  static void StepFrame();
  static void StepFrames(int n);

  // The app leaves (focus(false), then pause(true)) or comes back (pause(false), then focus(true)); between frames.
  static void Leave();
  static void Return();
  static void SendPause(bool paused);
  static void SendFocus(bool focused);

  // Quit hooks to enabled, active behaviours, then the quit handlers; then before_teardown (the app's root takes its
  // own objects down in its order, while the quit saves are done); then every scene is torn down with its hooks;
  // workers get 2 s each; the log is flushed. The engine must be initialised again to run more frames.
  static void Quit(const std::function<void()>& before_teardown = {});

  // Whether the app is paused (between SendPause(true) and SendPause(false)).
  static bool IsAppPaused();

  // Returns an id for RemovePhaseHandler. Handlers survive world resets (they are registrations).
  static int AddPhaseHandler(FramePhase phase, std::function<void()> handler);
  static void RemovePhaseHandler(int id);
  // Engine modules that act on pause and quit (the preference store saves): run before the behaviours' hooks.
  static void AddPauseHandler(std::function<void(bool paused)> handler);
  static void AddQuitHandler(std::function<void()> handler);
  // Pause handlers that must see everything the behaviours wrote in their pause hooks (the app's full save):
  // run after those hooks, in registration order.
  static void AddLatePauseHandler(std::function<void(bool paused)> handler);
};

}  // namespace engine
