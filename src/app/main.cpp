// The brimvale executable: reads the command line, starts the app through its one root and runs the host (the window,
// or the headless loop).
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "app/AlbumSettings.h"
#include "app/AppRoot.h"
#include "app/DevViewOption.h"
#include "app/OpenPictureOption.h"
#include "app/PaintScreenOption.h"
#include "app/EventRewardOption.h"
#include "app/OpenStoryOption.h"
#include "app/OpenTabOption.h"
#include "app/OpenWindowOption.h"
#include "app/PaintRun.h"
#include "app/UiScriptRun.h"
#include "engine/core/build_info.h"
#include "engine/window/desktop_host.h"
#include "storage/HostNetworkSettings.h"

namespace {

constexpr long kMaxFrames = 100'000'000;
constexpr double kDefaultFixedDelta = 1.0 / 60.0;

// The command line as it was given, before main checks how options combine and copies them into
// the app's and the host's own option structs. An empty string stands for an option that was not
// given.
struct HostOptions {
  std::string data_dir;       // empty: the default under the XDG data home
  std::string package_dir;    // empty: the installed or built package
  std::string ad_settings;    // empty: <data>/ad_network.json when present, else the defaults
  std::string remote_config;  // empty: <data>/remote_config.json
  std::string server_config;  // empty: none
  std::string album_root;     // empty: <data>/_album headless, the user's pictures folder in the window
  std::string album_permission = "granted";
  bool headless = false;
  long frames = -1;  // -1: not given
  double fixed_delta = kDefaultFixedDelta;
  // Kept apart from the value, because an explicit 1/60 would otherwise look the same as the
  // default and pass the --headless check.
  bool fixed_delta_given = false;
  std::string screenshot;
  std::string input_script;
  std::string ui_script;  // the UI driver's steps; the run ends with the script
  bool mute = false;
  bool verbose = false;  // every log line on the terminal, not only warnings and errors
  bool from_push = false;
  bool dev_tools = false;
  bool events = false;  // the runtime event list is loaded after the start-up data
  std::string show_ad;  // "video" or "interstitial": one full-screen ad as soon as it is loaded
  OpenWindowOption open_window;
  OpenPictureOption open_picture;
  std::string paint_window;  // empty: the live paint screen
  OpenStoryOption open_story;
  OpenTabOption open_tab;
  DevViewOption dev_view;
  EventRewardOption event_reward;
};

// The text is a printf format whose last line takes the network options' usage through %s, so a
// literal percent sign added to it must be doubled.
void PrintUsage() {
  std::printf(
      "usage: brimvale [options]\n"
      "       brimvale paint ID [options]   paint one picture headless (brimvale paint --help for its options,\n"
      "                                     brimvale paint --list for the pictures)\n"
      "  --help                show this text\n"
      "  --version             print the version\n"
      "  --data-dir DIR        the private data folder (default: $BRIMVALE_DATA_DIR, else $XDG_DATA_HOME/brimvale,\n"
      "                        else ~/.local/share/brimvale)\n"
      "  --package-dir DIR     the read-only app package (default: the installed one, else the built one, else\n"
      "                        the source tree's assets/)\n"
      "  --ad-settings FILE    the simulated ad network's JSON settings (default: <data>/ad_network.json)\n"
      "  --remote-config FILE  the remote configuration (a JSON object) read at each fetch (default:\n"
      "                        <data>/remote_config.json; absent: the built-in defaults stay)\n"
      "  --server-config FILE  the host's ad server configuration (a flat JSON object), sent a frame after start\n"
      "  --album-root DIR      where saved pictures go (default: <data>/_album headless, else the pictures folder\n"
      "                        of xdg-user-dir, else ~/Pictures), in the album's own folder\n"
      "  --album-permission P  the storage permission the album answers: granted (default), denied, should-ask\n"
      "  --headless            run without a window (and without sound)\n"
      "  --frames N            run N frames, then quit (needed with --headless)\n"
      "  --fixed-delta SECONDS app time of one headless frame (default 1/60: --frames 300 is five seconds)\n"
      "  --screenshot FILE     write the last frame as PNG\n"
      "  --input-script FILE   replay timed input (JSON lines keyed by frame)\n"
      "  --ui-script FILE      drive the UI by steps (JSON lines: tap, drag, back, wait_shown...); the run ends\n"
      "                        with the script, exit 1 at the first step that cannot be done\n"
      "  --mute                no sound device\n"
      "  --verbose             keep every log line and print it on the terminal (default: once the game system\n"
      "                        is up, only errors are kept; they and the start-up line go to the terminal and\n"
      "                        to <data>/logs/brimvale.log)\n"
      "  --show-ad KIND        show one full-screen ad (video or interstitial) once loaded, pacing skipped (to look\n"
      "                        at the desktop ad overlay)\n"
      "  --open-window CLASS   show the registered window CLASS through the window manager at start\n"
      "  --window-param P      a value of that window's parameter bag: KEY=TEXT, or KEY:int=N (repeatable)\n"
      "  --open-picture ID     once started, open picture ID as a tap on its gallery cell does (through the\n"
      "                        loading window to the paint screen)\n"
      "  --paint-screen NAME   the paint screen a picture opens in: third (the default), legacy or game\n"
      "  --open-story NAME     once the main window shows, open story book NAME as the story banner's tap does\n"
      "  --open-tab TYPE       once the main window shows, select its tab TYPE (Gallery, Daily, Mine, Activity,\n"
      "                        Story, Discovery, FaceBookAct); a type the tab list lacks joins it, its button hidden\n"
      "  --dev-view NAME       once the main window shows, open the developer view NAME of a screen nothing opens\n"
      "                        (StoryBookRows, DailyScrollView, FindNotice, Windowactivity)\n"
      "  --event-reward ID     once the data (and with --events the event list) is loaded, open event ID's reward\n"
      "                        window as a deep link naming it does\n"
      "  --events              load the content network's event list once the start-up data is loaded (the\n"
      "                        events tab, the activity list)\n"
      "  --from-push           start as if opened by tapping the app's daily notification\n"
      "  --dev-tools           the developer tools: the FPS overlay, the frame rate, the log buffer; keys A and D\n"
      "                        open and close the test panel\n"
      "  %s\n",
      HostNetworkSettings::kUsage);
}

// Exit code 2 marks a command line that could not be accepted; a start or a script that fails
// gives 1 instead. It only prints and returns the code, so callers have to return its result.
int Fail(const std::string& message) {
  std::fprintf(stderr, "brimvale: %s (see --help)\n", message.c_str());
  return 2;
}

// Accepts only a complete decimal number in range: "300" gives 300, while "", "300x" and "-1" are
// refused. `out` is written on success only.
bool ParseFrames(const char* text, long* out) {
  // strtol reports overflow through errno and does not clear it on success, so a value left by an
  // earlier call would be taken for a failure here.
  errno = 0;
  char* end = nullptr;
  long v = std::strtol(text, &end, 10);
  // `end == text` catches text without digits, and `*end` catches anything left after them.
  if (errno != 0 || end == text || *end != '\0' || v < 0 || v > kMaxFrames) return false;
  *out = v;
  return true;
}

// A frame of more than a second would step the physics and the timers in leaps that nothing is made for.
bool ParseFixedDelta(const char* text, double* out) {
  // Cleared for the same reason as in ParseFrames; "1e999" then shows up as a range error.
  errno = 0;
  char* end = nullptr;
  double v = std::strtod(text, &end);
  // Written as !(v > 0.0) because strtod also accepts "nan": each ordered comparison with NaN is
  // false, so a test for v <= 0.0 would let it through.
  if (errno != 0 || end == text || *end != '\0' || !(v > 0.0) || v > 1.0) return false;
  *out = v;
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  // The subcommand is recognised only as the first argument and parses the whole command line
  // itself, so none of the options below apply to it.
  if (argc >= 2 && std::string(argv[1]) == "paint") return RunPaintCommand(argc, argv);
  HostNetworkSettings network;
  HostOptions options;
  for (int i = 1; i < argc; ++i) {
    std::string error;
    // The network settings see each argument before the options below do. True means the argument
    // was theirs, and `error` then tells whether its value was bad.
    if (network.TakeOption(argc, argv, i, error)) {
      if (!error.empty()) return Fail(error);
      continue;
    }
    const std::string arg = argv[i];
    // Moves `i` on to the value, so the loop does not read it as an option. With "--frames 300" at
    // 1 and 2, the value is taken at 2 and the loop goes on at 3. At the end of the line it gives
    // null and leaves `i` alone, so callers test for null before reading the text.
    auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
    // This and --help act as soon as they are reached: a bad option before them still fails, and
    // options after them are not read.
    if (arg == "--version") {
      // The version is printed by length, so it need not end with a zero byte.
      std::printf("brimvale %.*s\n", static_cast<int>(engine::BuildVersion().size()), engine::BuildVersion().data());
      return 0;
    }
    if (arg == "--help") {
      PrintUsage();
      return 0;
    }
    if (arg == "--headless") {
      options.headless = true;
    } else if (arg == "--frames") {
      const char* v = value();
      // Zero is a valid count and differs from the -1 that means "not given".
      if (!v || !ParseFrames(v, &options.frames))
        return Fail("--frames needs a whole number from 0 to " + std::to_string(kMaxFrames));
    } else if (arg == "--fixed-delta") {
      const char* v = value();
      if (!v || !ParseFixedDelta(v, &options.fixed_delta))
        return Fail("--fixed-delta needs seconds above 0 and at most 1");
      options.fixed_delta_given = true;
    } else if (arg == "--screenshot") {
      const char* v = value();
      if (!v || !*v) return Fail("--screenshot needs a file");
      options.screenshot = v;
    } else if (arg == "--input-script") {
      const char* v = value();
      if (!v || !*v) return Fail("--input-script needs a file");
      options.input_script = v;
    } else if (arg == "--ui-script") {
      const char* v = value();
      if (!v || !*v) return Fail("--ui-script needs a file");
      options.ui_script = v;
    } else if (arg == "--show-ad") {
      const char* v = value();
      if (!v || (std::string(v) != "video" && std::string(v) != "interstitial"))
        return Fail("--show-ad needs video or interstitial");
      options.show_ad = v;
    } else if (arg == "--open-window") {
      const char* v = value();
      if (!v || !*v) return Fail("--open-window needs a window class");
      options.open_window.className = v;
    } else if (arg == "--open-picture") {
      const char* v = value();
      if (!v || !*v) return Fail("--open-picture needs a picture id");
      options.open_picture.pictureId = v;
    } else if (arg == "--paint-screen") {
      const char* v = value();
      // A missing value becomes an empty name, which WindowClassOf does not know, so both mistakes
      // end in the same message.
      const std::optional<std::string> window = PaintScreenOption::WindowClassOf(v ? v : "");
      if (!window) return Fail(std::string("--paint-screen needs ") + PaintScreenOption::kUsage);
      options.paint_window = *window;
    } else if (arg == "--open-story") {
      const char* v = value();
      if (!v || !*v) return Fail("--open-story needs a story name");
      options.open_story.storyName = v;
    } else if (arg == "--open-tab") {
      const char* v = value();
      // A missing value and an unknown type both leave this empty and share the message below.
      options.open_tab.type = v ? OpenTabOption::Parse(v) : std::nullopt;
      if (!options.open_tab.type) return Fail("--open-tab needs one of " + OpenTabOption::Names());
    } else if (arg == "--events") {
      options.events = true;
    } else if (arg == "--dev-view") {
      const char* v = value();
      if (!v || !DevViewOption::Known(v)) return Fail("--dev-view needs one of " + DevViewOption::Names());
      options.dev_view.name = v;
    } else if (arg == "--event-reward") {
      const char* v = value();
      if (!v || !*v) return Fail("--event-reward needs an event id");
      options.event_reward.eventId = v;
    } else if (arg == "--window-param") {
      const char* v = value();
      if (!v || !*v) return Fail("--window-param needs KEY=TEXT or KEY:int=N");
      // Collected as raw text and checked after the loop, which lets the option repeat and stand
      // before --open-window.
      options.open_window.params.push_back(v);
    } else if (arg == "--mute") {
      options.mute = true;
    } else if (arg == "--dev-tools") {
      options.dev_tools = true;
    } else if (arg == "--from-push") {
      options.from_push = true;
    } else if (arg == "--verbose") {
      options.verbose = true;
    } else if (arg == "--data-dir") {
      const char* v = value();
      if (!v || !*v) return Fail("--data-dir needs a folder");
      options.data_dir = v;
    } else if (arg == "--ad-settings") {
      const char* v = value();
      if (!v || !*v) return Fail("--ad-settings needs a file");
      options.ad_settings = v;
    } else if (arg == "--remote-config") {
      const char* v = value();
      if (!v || !*v) return Fail("--remote-config needs a file");
      options.remote_config = v;
    } else if (arg == "--server-config") {
      const char* v = value();
      if (!v || !*v) return Fail("--server-config needs a file");
      options.server_config = v;
    } else if (arg == "--album-root") {
      const char* v = value();
      if (!v || !*v) return Fail("--album-root needs a folder");
      options.album_root = v;
    } else if (arg == "--album-permission") {
      const char* v = value();
      // The parse only checks the word here; the text itself is what gets passed on to the app.
      if (!v || !ParseAlbumPermission(v)) return Fail("--album-permission needs granted, denied or should-ask");
      options.album_permission = v;
    } else if (arg == "--package-dir") {
      const char* v = value();
      if (!v || !*v) return Fail("--package-dir needs a folder");
      options.package_dir = v;
    } else {
      return Fail("unknown option '" + arg + "'");
    }
  }
  // With the event list asked for, the reward waits for that list: the event may come only with it.
  options.event_reward.afterEventList = options.events;
  // These checks wait until every argument is read, so the order of options does not matter. A
  // headless run needs something that ends it: a frame count, where 0 will do, or a script.
  if (options.headless && options.frames < 0 && options.ui_script.empty())
    return Fail("--headless needs --frames N (or --ui-script FILE)");
  if (options.fixed_delta_given && !options.headless) return Fail("--fixed-delta needs --headless");
  if (!options.open_window.params.empty() && options.open_window.className.empty())
    return Fail("--window-param needs --open-window");
  {
    std::string error;
    // Checked before the app starts, so a malformed parameter is reported as a command-line error
    // with exit code 2.
    if (!options.open_window.params.empty() && !OpenWindowOption::ParseWindowParams(options.open_window.params, error))
      return Fail(error);
  }

  UiScriptRun uiScript;
  // Loaded before the root exists, so a bad script has nothing to shut down. Load has already
  // printed the reason.
  if (!options.ui_script.empty() && !uiScript.Load(options.ui_script)) return 1;

  AppRootOptions app;
  app.dataDir = options.data_dir;
  app.packageDir = options.package_dir;
  app.adSettings = options.ad_settings;
  app.remoteConfigFile = options.remote_config;
  app.serverConfigFile = options.server_config;
  app.albumRoot = options.album_root;
  app.albumPermission = options.album_permission;
  app.headless = options.headless;
  app.pace = !options.headless;
  // A windowed run gets 0 although the option's default is 1/60. Headless, --fixed-delta 0.02 with
  // --frames 300 makes six seconds of app time.
  app.fixedDelta = options.headless ? options.fixed_delta : 0.0;
  // Holds `network` by reference; that is sound because `network` is declared before `root` in
  // main and so is destroyed after it.
  app.applyHostSettings = [&network] { network.Apply(); };
  // A headless run without a frame count must have a script, by the check above, so the second
  // wording fits the only case in which it is used.
  const std::string frames = options.frames >= 0 ? std::to_string(options.frames) + " frames" : "until the script ends";
  app.runLine = options.headless ? "headless: " + frames : std::string("windowed");
  // For example, --headless --frames 300 --ui-script a.jsonl gives "headless: 300 frames, ui
  // script a.jsonl".
  if (!options.ui_script.empty()) app.runLine += ", ui script " + options.ui_script;
  // A shown full-screen ad is drawn over the window (headless it just takes its time); links reach the desktop's
  // handler from the window app only: a headless run never starts a program.
  app.withAdOverlay = app.withDesktopLinks = !options.headless;
  app.withPaintWorkers = true;       // a picture opened from the gallery is processed on them
  app.withDesktopSdkManager = true;  // the host's video maker answers the share video
  app.showAd = options.show_ad;
  app.lockDataFolder = true;  // a second app on this folder is turned away
  app.verbose = options.verbose;
  app.openedFromNotification = options.from_push;
  app.paintWindow = options.paint_window;
  app.withDevTools = options.dev_tools;
  app.withEventList = options.events;
  // These two options have a part that runs before the app starts, separate from their Arm calls,
  // which come after the start. Keep each on its side of root.Start.
  options.open_tab.Prepare();
  options.dev_view.Prepare();
  AppRoot root;
  // The returns after a successful start call root.Stop first; a new early exit below has to do
  // the same.
  if (!root.Start(app)) return 1;
  // Called even when --open-window was not given. A failure ends the program with 1 before a frame
  // is run.
  if (std::string error; !options.open_window.Open(error)) {
    std::fprintf(stderr, "brimvale: --open-window: %s\n", error.c_str());
    root.Stop();
    return 1;
  }

  options.open_window.KeepInFront();
  // Arm is called on each of these whether or not its option was given, so the option object
  // itself has to tell that nothing was asked. It must happen before DesktopHost::Run, which
  // returns only once the run is over.
  options.open_picture.Arm();
  options.open_story.Arm();
  options.open_tab.Arm();
  options.dev_view.Arm();
  options.event_reward.Arm();

  engine::HostRunOptions run;
  run.headless = options.headless;
  // Stays -1 when no count was given, which is possible in a window or with a script.
  run.frames = options.frames;
  run.screenshot = options.screenshot;
  run.input_script = options.input_script;
  // A headless run is muted even without --mute.
  run.mute = options.mute || options.headless;
  // The host keeps its own default size unless both sides are positive; a single usable side is
  // ignored.
  if (const auto [w, h] = root.requestedWindowSize(); w > 0 && h > 0) {
    run.width = w;
    run.height = h;
  }
  // Leaves `run` untouched without a script. Otherwise the hook points into `uiScript`, which
  // lives until main returns.
  uiScript.Attach(run);
  // Finish passes the host's code through unless the script failed or was cut short, which gives
  // 1. It runs before the root stops, so the script's outcome is reported ahead of the shutdown.
  const int code = uiScript.Finish(engine::DesktopHost::Run(run));
  root.Stop();
  // Only for a run limited by frames, since Finish prints its own closing line for a script. The
  // count is what was asked for, and it cannot be -1 here because the earlier check demanded it.
  if (options.headless && code == 0 && options.ui_script.empty())
    std::printf("brimvale: ran %ld frames\n", options.frames);
  return code;
}
