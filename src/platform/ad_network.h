#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace platform {

// Stand-in for the ad-mediation SDK: ad units by id that load after a latency with a fill rate, fail to load with
// a code, fail to display, and play full-screen ads that pause the app while they are up (as a phone does), with
// impressions, clicks, rewards and hidden events. Banner and medium rectangle are views that show and hide.
// Driven by the frame (Publish phase) on the real clock; every event reaches the subscribers on the main thread.
enum class AdFormat { Rewarded, Interstitial, Banner, Mrec };

enum class AdEventKind { Initialized, Loaded, LoadFailed, DisplayFailed, Displayed, Clicked, Hidden, Reward };

enum class AdOutcome { Complete, CloseEarly, Click };

enum class ConsentDialogState { Unknown, Applies, DoesNotApply };

struct AdEvent {
  AdFormat format = AdFormat::Rewarded;
  AdEventKind kind = AdEventKind::Loaded;
  std::string unitId;
  int code = 0;                                              // load failure code
  ConsentDialogState consent = ConsentDialogState::Unknown;  // Initialized only
};

struct AdFormatSettings {
  double fill = 1.0;          // chance that a load fills
  double latency = 0.5;       // seconds until a load answers
  int failureCode = 204;      // code of an unfilled load
  double displayFailure = 0;  // chance that a show fails to display
  double duration = 5.0;      // seconds a full-screen ad stays up
  AdOutcome outcome = AdOutcome::Complete;
  double pauseDelay = 0.1;  // seconds from show to the app's pause (under 1 s, as on a phone)
};

struct AdNetworkSettings {
  std::map<AdFormat, AdFormatSettings> formats;  // missing: defaults
  ConsentDialogState consent = ConsentDialogState::DoesNotApply;
  double initLatency = 0.1;
  uint32_t seed = 1;
  AdFormatSettings& For(AdFormat f) { return formats[f]; }
  AdFormatSettings Get(AdFormat f) const;
};

// Reads the settings file: {"seed": 1, "consent": "applies|does_not_apply|unknown", "init_latency": 0.1,
// "rewarded": {"fill":1, "latency":0.5, "failure_code":204, "display_failure":0, "duration":5,
// "outcome":"complete|close_early|click", "pause_delay":0.1}, "interstitial": {...}, "banner": {...},
// "mrec": {...}}. A missing or broken file logs and gives the defaults; a bad field keeps its default.
AdNetworkSettings LoadAdNetworkSettings(const std::string& path);
AdNetworkSettings ParseAdNetworkSettings(const std::string& text);

class AdNetwork {
 public:
  using Listener = std::function<void(const AdEvent&)>;
  static AdNetwork& Get();

  void Configure(AdNetworkSettings settings);
  const AdNetworkSettings& settings() const { return settings_; }
  // Seconds; Time::Real() unless replaced (tests).
  void SetClock(std::function<double()> now);

  void SetSdkKey(const std::string& key) { sdkKey_ = key; }
  const std::string& sdkKey() const { return sdkKey_; }
  void Initialize();
  bool IsInitialized() const { return initialized_; }
  void SetHasUserConsent(bool consent) { hasConsent_ = consent; }
  bool HasUserConsent() const { return hasConsent_; }

  int Subscribe(AdFormat format, Listener listener);  // Initialized events go to every subscriber of Rewarded
  void Unsubscribe(int id);

  // Rewarded and interstitial. A load already in flight (or a filled unit) is ignored.
  void Load(AdFormat format, const std::string& unitId);
  bool IsReady(AdFormat format, const std::string& unitId) const;
  void Show(AdFormat format, const std::string& unitId);
  bool IsShowing() const { return showing_; }
  // The format of the full-screen ad up now (meaningful while IsShowing()).
  AdFormat ShowingFormat() const { return showingFormat_; }

  // Banner and medium rectangle: create loads the view; show and hide only change its visibility.
  void CreateView(AdFormat format, const std::string& unitId);
  void ShowView(AdFormat format, const std::string& unitId);
  void HideView(AdFormat format, const std::string& unitId);
  bool IsViewVisible(AdFormat format, const std::string& unitId) const;
  // The medium rectangle's layout rectangle in screen pixels: centred, 300x250 x dpi/160.
  struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
  };
  Rect GetViewRect(AdFormat format, const std::string& unitId) const;
  void SetScreen(int width, int height, float dpi);
  float dpi() const { return dpi_; }

  // What the desktop overlay (AdOverlay) draws: a full-screen ad up and the seconds it has left.
  double ShowRemaining() const;

  // Runs what is due (the Publish phase calls it each frame).
  void Update();
  void Reset();

 private:
  struct UnitState {
    bool loading = false, filled = false, visible = false, created = false;
  };
  struct Timed {
    double at;
    std::function<void()> action;
  };
  double Now() const;
  bool Roll(double chance);
  void Emit(AdEvent e);
  void After(double seconds, std::function<void()> action);
  UnitState& Unit(AdFormat f, const std::string& id) { return units_[{static_cast<int>(f), id}]; }

  AdNetworkSettings settings_;
  std::function<double()> clock_;
  std::string sdkKey_;
  bool initialized_ = false, initializing_ = false, hasConsent_ = false, showing_ = false;
  double showEnds_ = 0;
  AdFormat showingFormat_ = AdFormat::Interstitial;
  uint64_t rng_ = 1;
  int nextListener_ = 1;
  std::map<int, std::pair<AdFormat, Listener>> listeners_;
  std::map<std::pair<int, std::string>, UnitState> units_;
  std::vector<Timed> timed_;
  int screenW_ = 1080, screenH_ = 1920;
  float dpi_ = 480;
};

// Hooks AdNetwork::Update into the frame and Reset into the world reset. Start-up and test set-up.
void RegisterAdNetwork();

}  // namespace platform
