/*
 * Builds the default environment and holds the one shared copy that start-up code then overwrites
 * entry by entry. The engine entries work from the start, two readers fall back on the extra
 * configuration and the registration date, and the rest mostly do nothing or answer empty.
 */
#include "ads_analytics/AnalyticsEnvironment.h"

#include <algorithm>
#include <charconv>

#include "ads_analytics/ExtraConfigManager.h"
#include "framework/GlobalData.h"
#include "engine/core/main_thread_queue.h"
#include "engine/core/time.h"

namespace {

// Until the data layer registers its own: the list is the extra configuration's plain value.
std::optional<std::vector<int>> DefaultFirebaseInts(const std::string& key) {
  std::optional<std::string> text = ExtraConfigManager::Instance().GetConfigStr_NoSubKey(key);
  if (!text) return std::nullopt;
  std::vector<int> out;
  size_t start = 0;
  // The bound includes the end of the text, so an empty last piece is visited too and then
  // dropped.
  while (start <= text->size()) {
    size_t end = text->find(';', start);
    if (end == std::string::npos) end = text->size();
    int v = 0;
    auto [p, ec] = std::from_chars(text->data() + start, text->data() + end, v);
    // The whole piece must be a number: 30;;7a;12 yields 12 and 30, since the empty piece and 7a
    // are dropped. Duplicates are kept, and a present text without numbers gives an empty list
    // rather than none.
    if (ec == std::errc() && p == text->data() + end) out.push_back(v);
    start = end + 1;
  }
  std::sort(out.begin(), out.end());
  return out;
}

// "Within the first H hours since registration": whole hours since the registration date, not the 0-23 hours
// component of that span (which would re-open every gate each day).
bool DefaultCanSendFirebase(int hour) {
  engine::DateTime registered;
  // Without a registration date the gate stays shut.
  if (!GlobalData::TryGetRegisterDateTime(registered)) return false;
  int64_t hours = (AnalyticsEnvironment::Get().trustedNow().Ticks() - registered.Ticks()) /
                  (3600 * engine::TimeSpan::kTicksPerSecond);
  // The division drops the fraction, so gate 2 is open at 2 hours 59 minutes and shut at 3 hours.
  return hour >= hours;
}

// Fills every entry, because calling an empty std::function throws.
AnalyticsEnvironment Defaults() {
  AnalyticsEnvironment env;
  env.postToMain = [](std::function<void()> fn) { engine::MainThreadQueue::Post(std::move(fn)); };
  env.setTimeScale = [](float scale) { engine::Time::SetScale(scale); };
  env.gameTime = [] { return engine::Time::Game(); };
  env.realTime = [] { return engine::Time::Real(); };
  env.adTokens = [] { return 0; };
  env.setPainting = [](bool) {};
  env.startPaintingClock = [](const std::string&, double) {};
  env.stopPaintingClock = [](const std::string&) { return 0; };
  env.dataLoaded = [] { return false; };
  env.galleryShown = [] { return false; };
  env.adPacing = [] { return AdPacingValues{}; };
  env.setAdPacing = [](bool, bool, int) {};
  env.currentLanguageName = [] { return std::string("english"); };
  env.processPromotion = [](const CrossPromotionRemote*) {};
  env.storeFaceBookActivity = [](const Remote_FaceBookActivityInfo&) {};
  env.isAndroid = [] { return false; };
  env.addShareCount = [] {};
  env.initPushManager = [] {};
  env.firebaseInts = &DefaultFirebaseInts;
  env.canSendFirebase = &DefaultCanSendFirebase;
  env.trustedNow = [] { return LocalTime::Now(); };
  env.picRecord = [](const std::string&) { return std::optional<PicStatInfo>(); };
  env.finishedPictures = [] { return std::optional<std::vector<PicStatInfo>>(); };
  env.sentSteps = []() -> LV_StatisticsTSConfig* { return nullptr; };
  env.globalConfigStr = [](int) { return std::optional<std::string>(); };
  return env;
}

}  // namespace

AnalyticsEnvironment& AnalyticsEnvironment::Get() {
  static AnalyticsEnvironment env = Defaults();
  return env;
}

// Assigns in place, so references from Get stay valid but see the defaults; connected entries must
// be connected again.
void AnalyticsEnvironment::Reset() { Get() = Defaults(); }
