/*
 * Plays the part of an ad SDK with a list of timed closures. Initialize, Load and Show schedule
 * work through After, Update runs what has come due, and Emit records each event and posts it to
 * the subscribers. Unit state is kept per format and unit id, while showing_ is shared, so one
 * full-screen ad at a time can be up. Nothing moves on until Update runs, which RegisterAdNetwork
 * ties to the frame. Chances are drawn from a seeded generator, so the same settings and calls
 * give the same draws.
 */
#include "platform/ad_network.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/main_thread_queue.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/io/files.h"
#include "platform/event_recorder.h"

namespace platform {

namespace {

const char* FormatKey(AdFormat f) {
  switch (f) {
    case AdFormat::Rewarded: return "rewarded";
    case AdFormat::Interstitial: return "interstitial";
    case AdFormat::Banner: return "banner";
    case AdFormat::Mrec: return "mrec";
  }
  return "rewarded";
}

template <class T>
void Take(const nlohmann::json& j, const char* key, T& out) {
  auto it = j.find(key);
  if (it == j.end()) return;
  try {
    // The assignment happens after a successful conversion, so a value of the wrong type leaves
    // out as it was.
    out = it->get<T>();
  } catch (const std::exception&) {
    LOG_WARNING(std::string("Ad network settings: bad value for \"") + key + "\", default kept");
  }
}

}  // namespace

AdFormatSettings AdNetworkSettings::Get(AdFormat f) const {
  auto it = formats.find(f);
  return it == formats.end() ? AdFormatSettings{} : it->second;
}

AdNetworkSettings ParseAdNetworkSettings(const std::string& text) {
  AdNetworkSettings s;
  // With exceptions turned off, broken text yields a discarded value, which the next test turns
  // into defaults.
  nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    LOG_WARNING("Ad network settings are not a JSON object; defaults used");
    return s;
  }
  Take(j, "seed", s.seed);
  Take(j, "init_latency", s.initLatency);
  std::string consent;
  Take(j, "consent", consent);
  // Other text, "does_not_apply" included, leaves the default, DoesNotApply.
  if (consent == "applies") s.consent = ConsentDialogState::Applies;
  else if (consent == "unknown") s.consent = ConsentDialogState::Unknown;
  for (AdFormat f : {AdFormat::Rewarded, AdFormat::Interstitial, AdFormat::Banner, AdFormat::Mrec}) {
    auto it = j.find(FormatKey(f));
    if (it == j.end() || !it->is_object()) continue;
    // For creates the entry with default values, and the fields found in the file then overwrite
    // them one by one. Formats without an object here get no entry, and Get answers with defaults
    // for them.
    AdFormatSettings& fs = s.For(f);
    Take(*it, "fill", fs.fill);
    Take(*it, "latency", fs.latency);
    Take(*it, "failure_code", fs.failureCode);
    Take(*it, "display_failure", fs.displayFailure);
    Take(*it, "duration", fs.duration);
    Take(*it, "pause_delay", fs.pauseDelay);
    // A full-screen ad must pause the app within 1 s of its show.
    fs.pauseDelay = std::clamp(fs.pauseDelay, 0.0, 0.9);
    // A negative time counts as zero, so work is not scheduled in the past and an ad does not end
    // before it starts.
    fs.latency = std::max(0.0, fs.latency);
    fs.duration = std::max(0.0, fs.duration);
    std::string outcome;
    Take(*it, "outcome", outcome);
    if (outcome == "close_early") fs.outcome = AdOutcome::CloseEarly;
    else if (outcome == "click") fs.outcome = AdOutcome::Click;
  }
  return s;
}

AdNetworkSettings LoadAdNetworkSettings(const std::string& path) {
  auto text = engine::files::ReadAllText(path);
  if (!text) {
    LOG_WARNING("Ad network settings file not readable: " + path + "; defaults used");
    return {};
  }
  return ParseAdNetworkSettings(*text);
}

AdNetwork& AdNetwork::Get() {
  static AdNetwork network;
  return network;
}

void AdNetwork::Configure(AdNetworkSettings settings) {
  settings_ = std::move(settings);
  // The shifts and xors in Roll would keep a zero state at zero for good, so seed 0 becomes 1.
  rng_ = settings_.seed ? settings_.seed : 1;
}

void AdNetwork::SetClock(std::function<double()> now) { clock_ = std::move(now); }

double AdNetwork::Now() const { return clock_ ? clock_() : engine::Time::Real(); }

bool AdNetwork::Roll(double chance) {
  if (chance >= 1.0) return true;
  if (chance <= 0.0) return false;
  rng_ ^= rng_ << 13;
  rng_ ^= rng_ >> 7;
  rng_ ^= rng_ << 17;
  return static_cast<double>(rng_ % 1000000) / 1000000.0 < chance;
}

namespace {

const char* FormatName(AdFormat f) {
  switch (f) {
    case AdFormat::Rewarded: return "rewarded";
    case AdFormat::Interstitial: return "interstitial";
    case AdFormat::Banner: return "banner";
    case AdFormat::Mrec: return "mrec";
  }
  return "unknown";
}

const char* KindName(AdEventKind k) {
  switch (k) {
    case AdEventKind::Initialized: return "initialized";
    case AdEventKind::Loaded: return "loaded";
    case AdEventKind::LoadFailed: return "load_failed";
    case AdEventKind::DisplayFailed: return "display_failed";
    case AdEventKind::Displayed: return "displayed";
    case AdEventKind::Clicked: return "clicked";
    case AdEventKind::Hidden: return "hidden";
    case AdEventKind::Reward: return "reward";
  }
  return "unknown";
}

}  // namespace

// The subscribers hear of every event on the main thread, at the next drain, in the order the events happened.
// Each event is also recorded as the network told it (so a desktop run shows what an ad did).
void AdNetwork::Emit(AdEvent e) {
  nlohmann::ordered_json params = {{"format", FormatName(e.format)}, {"unit", e.unitId}};
  if (e.kind == AdEventKind::LoadFailed) params["code"] = e.code;
  EventRecorder::Get().Record(EventRecorder::kAdNetwork, KindName(e.kind), std::move(params));
  engine::MainThreadQueue::Post([this, e] {
    // The listeners are copied before the first call, so a listener may subscribe or unsubscribe
    // without upsetting the loop over the map. One that is removed during this round still gets
    // the event. The lookup happens at delivery, so a listener added after Emit but before the
    // drain hears it too.
    std::vector<Listener> targets;
    for (auto& [id, entry] : listeners_)
      if (entry.first == e.format) targets.push_back(entry.second);
    for (auto& l : targets) l(e);
  });
}

void AdNetwork::After(double seconds, std::function<void()> action) {
  timed_.push_back({Now() + seconds, std::move(action)});
}

int AdNetwork::Subscribe(AdFormat format, Listener listener) {
  int id = nextListener_++;
  listeners_[id] = {format, std::move(listener)};
  return id;
}

void AdNetwork::Unsubscribe(int id) { listeners_.erase(id); }

void AdNetwork::Initialize() {
  if (initialized_ || initializing_) return;
  initializing_ = true;
  After(settings_.initLatency, [this] {
    initialized_ = true;
    initializing_ = false;
    AdEvent e;
    e.format = AdFormat::Rewarded;
    e.kind = AdEventKind::Initialized;
    e.consent = settings_.consent;
    Emit(e);
  });
}

void AdNetwork::Load(AdFormat format, const std::string& unitId) {
  UnitState& u = Unit(format, unitId);
  if (u.loading || u.filled) return;
  u.loading = true;
  // The settings are copied at the request, so a Configure during the latency does not change how
  // this load answers.
  AdFormatSettings fs = settings_.Get(format);
  After(fs.latency, [this, format, unitId, fs] {
    UnitState& unit = Unit(format, unitId);
    unit.loading = false;
    AdEvent e{format, AdEventKind::Loaded, unitId, 0, ConsentDialogState::Unknown};
    if (Roll(fs.fill)) {
      unit.filled = true;
    } else {
      // A failed load leaves the unit neither loading nor filled, so the caller may call Load
      // again.
      e.kind = AdEventKind::LoadFailed;
      e.code = fs.failureCode;
    }
    Emit(e);
  });
}

bool AdNetwork::IsReady(AdFormat format, const std::string& unitId) const {
  // Searches without Unit, which would insert an entry for an unknown id.
  auto it = units_.find({static_cast<int>(format), unitId});
  return it != units_.end() && it->second.filled;
}

void AdNetwork::Show(AdFormat format, const std::string& unitId) {
  UnitState& u = Unit(format, unitId);
  AdFormatSettings fs = settings_.Get(format);
  // The roll comes last, so it is drawn only for a filled unit with no other ad up. A
  // displayFailure of 0.25 gives a 0.75 chance to display. A refused show uses up the fill as
  // well, so the unit needs a new Load.
  if (!u.filled || showing_ || !Roll(1.0 - fs.displayFailure)) {
    u.filled = false;
    Emit({format, AdEventKind::DisplayFailed, unitId, 0, ConsentDialogState::Unknown});
    return;
  }
  u.filled = false;
  showing_ = true;
  showingFormat_ = format;
  // With the defaults the end is 0.1 + 5.0 = 5.1 s after Show, so the remaining time includes the
  // delay before the pause.
  showEnds_ = Now() + fs.pauseDelay + fs.duration;
  After(fs.pauseDelay, [this, format, unitId, fs] {
    // Posted ahead of Displayed, so the focus loss and the pause come first in the queue.
    engine::MainThreadQueue::Post([] {
      engine::Engine::SendFocus(false);
      engine::Engine::SendPause(true);
    });
    Emit({format, AdEventKind::Displayed, unitId, 0, ConsentDialogState::Unknown});
    if (fs.outcome == AdOutcome::Click) Emit({format, AdEventKind::Clicked, unitId, 0, ConsentDialogState::Unknown});
    // The duration counts from the moment this action runs. After a late frame the ad therefore
    // ends a little past showEnds_, and ShowRemaining holds at 0 until then.
    After(fs.duration, [this, format, unitId, fs] {
      // Cleared before the events are delivered, so a listener that hears Hidden can already show
      // another filled unit.
      showing_ = false;
      // A clicked rewarded ad still earns its reward; closing early is the one outcome that loses
      // it. Reward is emitted before Hidden, so a listener knows the result by the time the ad
      // closes.
      if (format == AdFormat::Rewarded && fs.outcome != AdOutcome::CloseEarly)
        Emit({format, AdEventKind::Reward, unitId, 0, ConsentDialogState::Unknown});
      // Hidden reaches the subscribers before the app's resume, as the phone SDK reports it.
      Emit({format, AdEventKind::Hidden, unitId, 0, ConsentDialogState::Unknown});
      engine::MainThreadQueue::Post([] {
        engine::Engine::SendPause(false);
        engine::Engine::SendFocus(true);
      });
    });
  });
}

double AdNetwork::ShowRemaining() const { return showing_ ? std::max(0.0, showEnds_ - Now()) : 0.0; }

void AdNetwork::CreateView(AdFormat format, const std::string& unitId) {
  UnitState& u = Unit(format, unitId);
  u.created = true;
  Load(format, unitId);
}

void AdNetwork::ShowView(AdFormat format, const std::string& unitId) {
  UnitState& u = Unit(format, unitId);
  // A show before the fill has no effect and is not remembered, so call this once Loaded has
  // arrived.
  if (u.filled) u.visible = true;
}

void AdNetwork::HideView(AdFormat format, const std::string& unitId) { Unit(format, unitId).visible = false; }

bool AdNetwork::IsViewVisible(AdFormat format, const std::string& unitId) const {
  auto it = units_.find({static_cast<int>(format), unitId});
  return it != units_.end() && it->second.visible;
}

void AdNetwork::SetScreen(int width, int height, float dpi) {
  screenW_ = width;
  screenH_ = height;
  dpi_ = dpi;
}

AdNetwork::Rect AdNetwork::GetViewRect(AdFormat format, const std::string& unitId) const {
  (void)unitId;
  // At 480 dpi the scale is 3: on a 1080 x 1920 screen the medium rectangle is 900 x 750 at (90,
  // 585), and other formats get the full width, 150 high, at y 0.
  float s = dpi_ / 160.0f;
  float w = format == AdFormat::Mrec ? 300 * s : static_cast<float>(screenW_);
  float h = format == AdFormat::Mrec ? 250 * s : 50 * s;
  float y = format == AdFormat::Mrec ? (screenH_ - h) / 2 : 0;
  return {(screenW_ - w) / 2, y, w, h};
}

void AdNetwork::Update() {
  // Read once for the whole pass, so work that falls due while the actions run waits for the next
  // Update.
  double now = Now();
  // Actions may schedule more; run what is due in time order, including what they add for now.
  for (;;) {
    auto it =
        std::min_element(timed_.begin(), timed_.end(), [](const Timed& a, const Timed& b) { return a.at < b.at; });
    if (it == timed_.end() || it->at > now) break;
    // The action is moved out and its entry erased before the call, because the action may call
    // After, which can reallocate timed_ and invalidate the iterator. Entries with equal times run
    // in the order they were added, since min_element returns the first of them.
    auto action = std::move(it->action);
    timed_.erase(it);
    action();
  }
}

// Clearing timed_ cancels the loads and shows in flight. Events already posted to the main-thread
// queue stay there, but find none of the old listeners. nextListener_ keeps counting, so an id
// from before the reset cannot remove a listener added after it.
void AdNetwork::Reset() {
  settings_ = {};
  clock_ = nullptr;
  sdkKey_.clear();
  initialized_ = initializing_ = hasConsent_ = showing_ = false;
  rng_ = 1;
  listeners_.clear();
  units_.clear();
  timed_.clear();
  screenW_ = 1080;
  screenH_ = 1920;
  dpi_ = 480;
}

void RegisterAdNetwork() {
  // A second registration would add another Update to each frame and another Reset to the world
  // reset.
  static bool registered = false;
  if (registered) return;
  registered = true;
  engine::Engine::AddPhaseHandler(engine::FramePhase::Publish, [] { AdNetwork::Get().Update(); });
  engine::World::AddStaticReset([] { AdNetwork::Get().Reset(); });
}

}  // namespace platform
