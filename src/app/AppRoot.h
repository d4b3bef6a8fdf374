#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/handle.h"
#include "engine/io/file_lock.h"

namespace engine {
class SceneObject;
}

// What one start of the app takes with it. The defaults are the app as a user runs it headless; every entry (the
// window, the headless run, the paint run, the benchmarks, the test world) changes only what it leaves out.
struct AppRootOptions {
  std::string dataDir;           // empty: the engine's default private folder (created when missing)
  std::string packageDir;        // empty: FindAppPackage (installed or built ahead of the source tree's assets/)
  std::string tempDir;           // empty: the engine's default temporary folder
  std::string adSettings;        // empty: <data>/ad_network.json when present, else the ad network's defaults
  std::string remoteConfigFile;  // empty: <data>/remote_config.json (absent: the built-in defaults stay)
  std::string serverConfigFile;  // empty: none; else sent as the host's server configuration a frame later
  // The photo album (AlbumSettings.h): its root (empty: <data>/_album headless, the user's pictures folder in the
  // window), the permission the device answers ("granted", "denied", "should-ask"), and whether its settings page
  // opens (< 0: only in the desktop window where xdg-open exists; tests and headless runs never start it).
  std::string albumRoot;
  std::string albumPermission = "granted";
  int albumCanOpenSettings = -1;
  bool headless = true;
  bool pace = false;  // the engine sleeps to 60 frames a second (the window)
  // > 0: every frame is this many seconds of app time, and the real clock moves with the frames (headless runs
  // are then the same on any machine: 300 frames at 1/60 are five seconds for the ad and remote timers).
  double fixedDelta = 0;
  int screenWidth = 0, screenHeight = 0;    // > 0: the screen target's size right after the engine is up
  bool loopbackNetworkOnly = false;         // every host but the loopback one fails to connect (tests)
  std::function<void()> applyHostSettings;  // the host's network settings, applied before the modules register
  bool verbose = false;                     // every log line on the terminal, not only warnings and errors
  std::string runLine;                      // appended to the start-up log line ("headless: 30 frames")
  bool logStartLine = true;                 // the one start-up line (version, data, package)
  // A start while another root runs takes over (the test world nests worlds: the engine's start resets the world
  // under the earlier one); otherwise it is refused.
  bool replaceRunning = false;
  // One app at a time on a data folder (two would overwrite each other's player save): the root holds an exclusive
  // lock on <data>/brimvale.lock from Start to the end of Stop. lockWaitSeconds < 0 refuses at once when another
  // instance holds it; otherwise the start waits up to that long, saying so on stderr. The test world, the
  // benchmarks and the tests leave it off: their folders are their own.
  bool lockDataFolder = false;
  double lockWaitSeconds = -1;

  // Parts that may be left out.
  bool withAds = true;          // the ads and analytics module and its event records
  bool withScreens = true;      // the screen families' window registrations
  bool withGameManager = true;  // the game manager: the app's start-up sequence and its picture road
  // The game manager's parts (each leaves its managers out of the sequence):
  bool withAdStartup = true;      // the ad start-up (game system, pacing, SDK manager, mediation, ad front)
  bool withSaver = true;          // the data saver (saves at pause and quit)
  bool withSound = true;          // the game sound controller
  bool withData = true;           // the data manager and the start-up load (the after-load step with it)
  bool withPaintingClock = true;  // the painting clock (seconds painted per picture)
  bool withWindowManager = true;  // the window manager with its UI root and camera
  bool withPaintWorkers = false;  // the paint task host and the room finder
  bool withAdOverlay = false;     // the full-screen ad drawn over the window
  bool withDesktopLinks = false;  // links open with the desktop's handler (the window app; headless never starts one)
                                  // and due notifications show on the desktop
  // The desktop SDK manager (LVDesktop: video making and vibration through the desktop host) on
  // "(singleton)SDKManager" before anything reads the manager; off: the base manager (tests, unless they ask).
  bool withDesktopSdkManager = false;
  bool connectSeams = true;             // list and connect the app's seams
  bool quitHooksOnStop = true;          // Stop runs the quit hooks and quit saves (the test world only resets)
  std::string showAd;                   // "video" or "interstitial": one full-screen ad as soon as one is loaded
  bool openedFromNotification = false;  // the app starts as if the player tapped its notification (--from-push)
  std::string paintWindow;              // the paint screen's window class (--paint-screen); empty: the live one
  bool withDevTools = false;   // the developer tools (--dev-tools): every log line kept, the log buffer, the overlay
  bool withEventList = false;  // the runtime registry loads the event list after the start-up data (--events)

  // The test world's: the engine and the framework, nothing of the app, no seams.
  static AppRootOptions EngineOnly();
};

// The one composition root. Start, in this order:
//   1. roots: the private data folder (created, and locked when asked), the temporary folder, the package
//   2. the host's network settings; the fixed frame step and the frame-driven real clock (when asked)
//   3. modules: engine (then the loopback-only transport when asked), framework, content, paint, ads and analytics,
//      ui, the paint processing's line-art source, the screen families' windows
//   4. the event records into <data>/analytics/events.jsonl, the local notifications' record (and a start from a
//      notification), the engine itself, the screen size, the packaged address catalogue, the photo album's settings
//      (AlbumSettings.h), the ad settings, one start-up log line
//   5. the seam list (neutral values noted), the window system's seams (ConnectUiSeams, every road), then the seams
//      connected from start-up functions: the root's own (window host, the remote configuration file), the paint
//      session's (paint save, progress, paint seconds), the analytics' data sources, the remote configuration readers,
//      the app shell's judgements, and the named least forms
//   6. singletons: the window manager (UI root, camera, layer roots); the game manager, whose one-time init makes
//      the app's managers in its fixed order (the options' parts left out) and starts the start-up data load; the
//      painting clock, the skeleton loader and the album saver (with the screens), the paint task host and room
//      finder, the ad overlay; then the desktop link launching and notifications, the server configuration
//      file (delivered a frame later) and the one-ad-when-loaded watcher
// Stop takes it down in reverse: the quit hooks and quit saves (when asked) while everything is alive, the objects
// each step made destroyed latest first, the root's frame handlers removed, the seams back to neutral, the world
// reset and the clocks and roots back to the engine's defaults. A second Start in the same process starts afresh.
// One root runs at a time (a replacing start supersedes the running one). Main thread.
class AppRoot {
 public:
  AppRoot() = default;
  ~AppRoot();  // stops a started root
  AppRoot(const AppRoot&) = delete;
  AppRoot& operator=(const AppRoot&) = delete;

  // False (with a log line and a message on stderr) when the data folder cannot be made, another instance holds
  // it (lockDataFolder) or another root runs.
  [[nodiscard]] bool Start(const AppRootOptions& options);
  void Stop();

  bool started() const { return m_Started; }
  const std::string& dataDir() const { return m_DataDir; }
  const std::string& packageDir() const { return m_PackageDir; }
  // The window size the app asked for (the desktop player's), 0 x 0 before it asked.
  std::pair<int, int> requestedWindowSize() const { return m_WindowRequest; }
  // The steps in the order they ran, each with the objects it made that are still alive.
  std::vector<std::string> stepsWithLiveObjects() const;

  static AppRoot* Current();

 private:
  void Step(const char* name, const std::function<void()>& make);
  void DestroyInReverse();
  void ConnectRootSeams();
  // Takes the data folder's lock as the options ask; false (said on stderr) when another instance keeps it.
  bool LockDataFolder();
  void StartManualRealClock(double delta);
  void ShowOneAdWhenLoaded(bool video);

  struct Made {
    std::string step;
    engine::Handle<engine::SceneObject> object;
  };

  AppRootOptions m_Options;
  bool m_Started = false;
  std::string m_DataDir, m_PackageDir;
  std::pair<int, int> m_WindowRequest{0, 0};
  std::vector<Made> m_Made;
  std::vector<int> m_PhaseHandlers;
  std::shared_ptr<std::atomic<int64_t>> m_RealNs;
  bool m_SetTransport = false;
  std::unique_ptr<engine::FileLock> m_FolderLock;  // released at the very end of Stop
};
