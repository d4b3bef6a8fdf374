/*
 * Reports one ad opportunity as one or two events with the same object and scene: the attempt goes
 * out every time, the show event only when a manager exists and says that kind of ad can play.
 */
#include "ads_analytics/LVEvent1.h"

#include <string>

#include "ads_analytics/LV_SDKMgrr.h"
#include "ads_analytics/StatisticsSender.h"

void LVEvent1::SendAdShowRate(ObjectProValue objectProValue, ScenesProValue scenesProValue) {
  // Both arrays are indexed by the enum values, so their order must follow the enums: inter is 1
  // and gives "inter".
  static const char* const kObjects[] = {"reward", "inter"};
  static const char* const kScenes[] = {"enter_color_pic", "click_hint", "hint_pop",
                                        "watermark",       "enter_pic",  "quit_pic"};
  bool canShow = false;
  if (SDK::LV_SDKMgrr* sdk = SDK::LV_SDKMgrr::Instance()) {
    if (objectProValue == ObjectProValue::reward) canShow = sdk->IsCanPlayVideo("");
    else if (objectProValue == ObjectProValue::inter) canShow = sdk->IsCanShowInterstitialAD("");
  }
  const std::string object = kObjects[static_cast<int>(objectProValue)];
  const std::string scenes = kScenes[static_cast<int>(scenesProValue)];
  const std::string tryToShow = "try_to_show", show = "show";
  StatisticsSender::Send(EventName, &tryToShow, &object, &scenes);
  if (canShow) StatisticsSender::Send(EventName, &show, &object, &scenes);
}
