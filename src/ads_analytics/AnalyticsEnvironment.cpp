#include "ads_analytics/AnalyticsEnvironment.h"

namespace {

AnalyticsEnvironment Defaults() {
  AnalyticsEnvironment env;
  env.postToMain = [](std::function<void()> fn) { fn(); };
  env.setTimeScale = [](float) {};
  env.gameTime = [] { return 0.0; };
  env.realTime = [] { return 0.0; };
  env.adTokens = [] { return 0; };
  env.setPainting = [](bool) {};
  env.startPaintingClock = [](const std::string&, double) {};
  env.stopPaintingClock = [](const std::string&) { return 0; };
  env.dataLoaded = [] { return false; };
  env.galleryShown = [] { return false; };
  env.onUserIdFetched = [](const std::string&) {};
  env.onActivityBonusLink = [](const std::string&) {};
  env.adPacing = [] { return AdPacingValues{}; };
  env.setAdPacing = [](bool, bool, int) {};
  env.currentLanguageName = [] { return std::string("english"); };
  env.processPromotion = [](const CrossPromotionRemote*) {};
  env.storeFaceBookActivity = [](const Remote_FaceBookActivityInfo&) {};
  env.isAndroid = [] { return false; };
  env.addShareCount = [] {};
  env.initPushManager = [] {};
  return env;
}

}  // namespace

AnalyticsEnvironment& AnalyticsEnvironment::Get() {
  static AnalyticsEnvironment env = Defaults();
  return env;
}

void AnalyticsEnvironment::Reset() { Get() = Defaults(); }
