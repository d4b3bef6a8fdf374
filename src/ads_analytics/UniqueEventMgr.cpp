/*
 * Sends milestone events for new players and marks each one in the player save so that it goes out
 * once. The save is reached through the replaceable functions of Save, whose flag is read at
 * start-up and gates every event here. Painting events and the per-frame Update advance counters
 * in the save, and certain counter values trigger an event. TempDic is shared by the senders, so
 * each clears it before filling it.
 */
#include "ads_analytics/UniqueEventMgr.h"

#include "ads_analytics/AnalyticsEnvironment.h"
#include "ads_analytics/EventMgr.h"
#include "ads_analytics/VelmoPluginAndroid.h"
#include "engine/core/time.h"
#include "framework/hubs/GameResponse.h"

UniqueEventMgr::Save& UniqueEventMgr::Save::Get() {
  static Save save;
  return save;
}

void UniqueEventMgr::OnInit() {
  // Read once, at start-up: a save function registered after this point does not switch the
  // feature on by itself.
  feature_enable = Save::Get().isPlayerEventInfoNewUser();
  SendFirstOpenEvent();
  SendSessionStartEvent();
}

// "first_open" and "session_start" go to the recommender's event forwarding, which does nothing in this version.
void UniqueEventMgr::SendFirstOpenEvent() {
  if (!feature_enable || Save::Get().checkUniqueEvent("first_open")) return;
  VelmoPluginAndroid::SendEventToRecommender("first_open", "", "", "");
  // Marked so that later starts skip it. The session event below has no such mark and goes out on
  // each start.
  Save::Get().setUniqueEvent("first_open");
}

void UniqueEventMgr::SendSessionStartEvent() {
  if (feature_enable) VelmoPluginAndroid::SendEventToRecommender("session_start", "", "", "");
}

void UniqueEventMgr::Send_first_open_pic(const std::string& picName) {
  if (!feature_enable || Save::Get().checkUniqueEvent("first_open_pic")) return;
  TempDic.Clear();
  TempDic.Add("s_name", picName);
  TempDic.Add("s_time", static_cast<float>(AnalyticsEnvironment::Get().realTime()));
  EventMgr::SendCommonEvent("first_open_pic", &TempDic);
  Save::Get().setUniqueEvent("first_open_pic");
}

void UniqueEventMgr::Send_PaintBlockEvent() {
  if (!feature_enable) return;
  auto& save = Save::Get();
  // Counted before it is read, so the first painted block gives 1. The count advances on every
  // call, also when no mark is reached.
  save.addAttribute("fillBlockNum");
  int n = save.getAttribute("fillBlockNum");
  static constexpr int kMarks[] = {1, 10, 20, 30, 60, 150, 200, 1000};
  // Only an exact hit counts: the 10th block builds "block10event", the 11th returns here.
  if (std::find(std::begin(kMarks), std::end(kMarks), n) == std::end(kMarks)) return;
  const std::string name = "block" + std::to_string(n) + "event";
  if (save.checkUniqueEvent(name)) return;
  TempDic.Clear();
  TempDic.Add("s_time", save.getAttribute("gameTime"));
  EventMgr::SendCommonEvent(name, &TempDic);
  save.setUniqueEvent(name);
}

void UniqueEventMgr::Update() {
  if (!feature_enable || !AnalyticsEnvironment::Get().dataLoaded()) return;
  deltaTimeSecond += static_cast<float>(engine::Time::Delta());
  if (deltaTimeSecond < 1.f) return;
  // The remainder is kept rather than zeroed, so no time is lost: after a 2.5 second frame 1.5
  // stays, and the next frame counts another second.
  deltaTimeSecond -= 1.f;  // at most one second a frame
  auto& save = Save::Get();
  // The value before this second is added: at a = 60 the minute is 1 and the name is "min1".
  int a = save.getAttribute("gameTime");
  int m = a / 60;
  // Past the last window (141 minutes) the check is switched off for the rest of this object's
  // life, while play time goes on being counted.
  if (a >= 8460) checkMinEvent = false;
  save.addAttribute("gameTime");
  // Minutes 1 to 20 cover a = 60 to 1259, and 8400 to 8459 is minute 140. The test holds for the
  // whole minute, and the mark in the save stops the repeats after the first send.
  if (checkMinEvent && ((a >= 8400 && a <= 8459) || (m >= 1 && m <= 20))) {
    const std::string name = "min" + std::to_string(m);
    if (!save.checkUniqueEvent(name)) Send_MinEvent(name);
  }
}

void UniqueEventMgr::Send_MinEvent(const std::string& eventName) {
  if (!feature_enable) return;
  auto& save = Save::Get();
  // Pairs of the event's parameter key and the save attribute it is read from. The two names often
  // differ, so a new row needs both.
  static const char* const kCounters[][2] = {{"s_videonum", "finishedVideoNum"},
                                             {"s_internum", "finishedCpNum"},
                                             {"s_picnum", "finishedPicNum"},
                                             {"s_unlockpicnum", "unlockPicNum"},
                                             {"s_fill_block_num", "fillBlockNum"},
                                             {"s_prop_num", "propUsedNum"},
                                             {"s_pull_num", "hangPicNum"},
                                             {"s_share_num", "sharePicNum"},
                                             {"s_remove_watermark_num", "removeWaterMarkNum"},
                                             {"s_savepic_num", "savePicNum"}};
  TempDic.Clear();
  for (const auto& c : kCounters) TempDic.Add(c[0], save.getAttribute(c[1]));
  EventMgr::SendCommonEvent(eventName, &TempDic);
  save.setUniqueEvent(eventName);
  // With promotionMin 5, sending "min5" also raises the banner refresh. The default -1 would need
  // "min-1", a name Update never builds.
  if (eventName == "min" + std::to_string(save.promotionMin())) RaiseEvent(GameResponse::Data::onBannerDataRefreshed);
}
