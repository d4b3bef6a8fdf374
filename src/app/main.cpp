// The brimvale executable. For now a thin host that runs the engine (and the ad start-up); the app shell grows it
// into the app.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/build_info.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/engine_modules.h"
#include "engine/io/roots.h"
#include "engine/window/desktop_host.h"
#include "app/PaintRun.h"
#include "app/StartLine.h"
#include "ads_analytics/ADMediation_SDK.h"
#include "ads_analytics/AdsAnalyticsModule.h"
#include "ads_analytics/AdsStartup.h"
#include "app_shell/GameSoundCtr.h"
#include "content/catalogue/DataSaver.h"
#include "framework/FrameworkModule.h"
#include "ui/UiModule.h"
#include "content/ContentModule.h"
#include "paint/PaintModule.h"
#include "paint/processing/PaintProcessingSources.h"
#include "platform/ad_network.h"
#include "platform/ad_overlay.h"
#include "platform/event_recorder.h"
#include "storage/HostNetworkSettings.h"

namespace {

constexpr long kMaxFrames = 100'000'000;

struct HostOptions {
  std::string data_dir;     // empty: the default under the XDG data home
  std::string package_dir;  // empty: the installed assets/
  std::string ad_settings;  // empty: <data>/ad_network.json when present, else the defaults
  bool headless = false;
  long frames = -1;  // -1: not given
  std::string screenshot;
  std::string input_script;
  bool mute = false;
  bool verbose = false;  // every log line on the terminal, not only warnings and errors
  std::string show_ad;  // "video" or "interstitial": one full-screen ad as soon as it is loaded
};

void PrintUsage() {
  std::printf(
      "usage: brimvale [options]\n"
      "  --help              show this text\n"
      "  --version           print the version\n"
      "  --data-dir DIR      the private data folder (default: $BRIMVALE_DATA_DIR, else $XDG_DATA_HOME/brimvale,\n"
      "                      else ~/.local/share/brimvale)\n"
      "  --package-dir DIR   the read-only app package (default: the installed assets/)\n"
      "  --ad-settings FILE  the simulated ad network's JSON settings (default: <data>/ad_network.json)\n"
      "  --headless          run without a window (and without sound)\n"
      "  --frames N          run N frames, then quit (needed with --headless)\n"
      "  --screenshot FILE   write the last frame as PNG\n"
      "  --input-script FILE replay timed input (JSON lines keyed by frame)\n"
      "  --mute              no sound device\n"
      "  --verbose           print every log line on the terminal (default: warnings, errors and the start-up line;\n"
      "                      everything is in <data>/logs/brimvale.log)\n"
      "  --show-ad KIND      show one full-screen ad (video or interstitial) once loaded, pacing skipped (to look\n"
      "                      at the desktop ad overlay)\n"
      "  %s\n",
      HostNetworkSettings::kUsage);
}

int Fail(const std::string& message) {
  std::fprintf(stderr, "brimvale: %s (see --help)\n", message.c_str());
  return 2;
}

bool ParseFrames(const char* text, long* out) {
  errno = 0;
  char* end = nullptr;
  long v = std::strtol(text, &end, 10);
  if (errno != 0 || end == text || *end != '\0' || v < 0 || v > kMaxFrames) return false;
  *out = v;
  return true;
}

std::string PackageDir(const HostOptions& o) {
  if (!o.package_dir.empty()) return o.package_dir;
  std::string installed = engine::Roots::DefaultPackage();
  std::error_code ec;
#ifdef BRIMVALE_PACKAGE_DIR
  if (!std::filesystem::is_directory(installed + "/resources", ec)) return BRIMVALE_PACKAGE_DIR;
#endif
  return installed;
}

// Asks the mediation facade for one ad of the kind as soon as the facade has one loaded (quiet checks: no
// "can watch" analytics for the polling).
void ShowOneAdWhenLoaded(bool video) {
  auto shown = std::make_shared<bool>(false);
  engine::Engine::AddPhaseHandler(engine::FramePhase::EndOfFrame, [video, shown] {
    ADMediation_SDK* facade = ADMediation_SDK::InstanceNotAutoCreate();
    if (*shown || !facade || !facade->isInit) return;
    if (video ? facade->IsCanPlayVideo(false) : facade->IsCanShowInterstitialAD(false))
      *shown = video ? facade->ShowRewardVideo() : facade->ShowInterstitialAD();
  });
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 2 && std::string(argv[1]) == "paint") return RunPaintCommand(argc, argv);
  HostNetworkSettings network;
  HostOptions options;
  for (int i = 1; i < argc; ++i) {
    std::string error;
    if (network.TakeOption(argc, argv, i, error)) {
      if (!error.empty()) return Fail(error);
      continue;
    }
    std::string arg = argv[i];
    auto value = [&](const char* flag) -> const char* {
      if (i + 1 >= argc) return nullptr;
      (void)flag;
      return argv[++i];
    };
    if (arg == "--version") {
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
      const char* v = value("--frames");
      if (!v || !ParseFrames(v, &options.frames))
        return Fail("--frames needs a whole number from 0 to " + std::to_string(kMaxFrames));
    } else if (arg == "--screenshot") {
      const char* v = value("--screenshot");
      if (!v || !*v) return Fail("--screenshot needs a file");
      options.screenshot = v;
    } else if (arg == "--input-script") {
      const char* v = value("--input-script");
      if (!v || !*v) return Fail("--input-script needs a file");
      options.input_script = v;
    } else if (arg == "--show-ad") {
      const char* v = value("--show-ad");
      if (!v || (std::string(v) != "video" && std::string(v) != "interstitial"))
        return Fail("--show-ad needs video or interstitial");
      options.show_ad = v;
    } else if (arg == "--mute") {
      options.mute = true;
    } else if (arg == "--verbose") {
      options.verbose = true;
    } else if (arg == "--data-dir") {
      const char* v = value("--data-dir");
      if (!v || !*v) return Fail("--data-dir needs a folder");
      options.data_dir = v;
    } else if (arg == "--ad-settings") {
      const char* v = value("--ad-settings");
      if (!v || !*v) return Fail("--ad-settings needs a file");
      options.ad_settings = v;
    } else if (arg == "--package-dir") {
      const char* v = value("--package-dir");
      if (!v || !*v) return Fail("--package-dir needs a folder");
      options.package_dir = v;
    } else {
      return Fail("unknown option '" + arg + "'");
    }
  }
  if (options.headless && options.frames < 0) return Fail("--headless needs --frames N");

  if (!options.data_dir.empty()) engine::Roots::SetPrivateData(options.data_dir);
  std::string data_dir = engine::Roots::PrivateData();
  std::error_code ec;
  std::filesystem::create_directories(data_dir, ec);
  if (ec) {
    std::fprintf(stderr, "brimvale: cannot create the data folder %s: %s\n", data_dir.c_str(), ec.message().c_str());
    return 1;
  }
  std::string package_dir = PackageDir(options);
  engine::Roots::SetPackage(package_dir);
  network.Apply();

  engine::RegisterEngineModules();
  RegisterFrameworkModule();
  RegisterContentModule();
  RegisterUiModule();
  RegisterPaintModule();
  RegisterAdsAnalyticsModule();
  RegisterPaintProcessingSources();
  platform::EventRecorder::Get().SetDataFolder(data_dir);  // <data>/analytics/events.jsonl
  engine::EngineOptions engine_options;
  engine_options.data_dir = data_dir;
  engine_options.package_dir = package_dir;
  engine_options.headless = options.headless;
  engine_options.pace = !options.headless;
  engine::Engine::Init(engine_options);
  {
    std::string ad_settings = options.ad_settings;
    if (ad_settings.empty() && std::filesystem::exists(data_dir + "/ad_network.json"))
      ad_settings = data_dir + "/ad_network.json";
    if (!ad_settings.empty()) platform::AdNetwork::Get().Configure(platform::LoadAdNetworkSettings(ad_settings));
  }
  AnnounceStart(options.verbose, options.headless ? "headless: " + std::to_string(options.frames) + " frames"
                                                 : std::string("windowed"));
  // The game manager's ad start-up (the app shell that owns it is not built yet). The game system it starts keeps
  // only errors in the log from then on.
  AdsStartup::Run();
  // The rest of the game manager's start-up that exists so far: saving at pause and quit, the painting music.
  DataSaver::Instance();
  GameSoundCtr::Instance();
  if (!options.show_ad.empty()) ShowOneAdWhenLoaded(options.show_ad == "video");
  // A shown full-screen ad is drawn over the app in the window; headless it just takes its time.
  if (!options.headless) platform::AdOverlay::Create();
  engine::HostRunOptions run;
  run.headless = options.headless;
  run.frames = options.frames;
  run.screenshot = options.screenshot;
  run.input_script = options.input_script;
  run.mute = options.mute || options.headless;
  const int code = engine::DesktopHost::Run(run);
  engine::Engine::Quit();
  if (options.headless && code == 0) std::printf("brimvale: ran %ld frames\n", options.frames);
  return code;
}
