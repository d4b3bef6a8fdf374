/*
 * Builds the parameters of each gameplay, ad and gallery event and passes them to SDK_ThirdPart,
 * with some picture events also going to the recommender through VelmoPluginAndroid. Most senders
 * clear and refill one static dictionary, so its contents belong to the latest event and a sender
 * must not rely on what an earlier one left there. Picture events also drive the painting flag and
 * the painting clock in AnalyticsEnvironment, which makes start and exit or finish a pair. Gallery
 * entry and exit are paired in the same way through a stored time.
 */
#include "ads_analytics/EventMgr.h"

#include "ads_analytics/AnalyticsEnvironment.h"
#include "ads_analytics/SDK_ThirdPart.h"
#include "ads_analytics/VelmoPluginAndroid.h"

// Entries stay here after a send until the next sender clears them, so a sender that skips the
// clear would pass on the previous event's keys.
AnalyticsDict EventMgr::eventDict;
std::string EventMgr::triggerPicName = "123";
// Holds the game time of entry while the gallery is open, and the length of the last stay once
// SendExitGallery has run.
float EventMgr::stay_galleryRoomTime = 0.f;

namespace {

// Sends whatever the shared dictionary holds now, so it has to be filled before this call.
void Send(const char* eventName) { SDK_ThirdPart::SendEvent(eventName, &EventMgr::eventDict); }

// The type travels as text, so type 2 is sent as "2" and not as a number.
void SendNameType(const char* eventName, const std::string& name, int type) {
  EventMgr::eventDict.Clear();
  EventMgr::eventDict.Add("name", name);
  EventMgr::eventDict.Add("type", std::to_string(type));
  Send(eventName);
}

void SendType(const char* eventName, int type) {
  EventMgr::eventDict.Clear();
  EventMgr::eventDict.Add("type", std::to_string(type));
  Send(eventName);
}

// Takes an AnalyticsValue so that texts, flags and numbers can share one path, and moves it into
// the dictionary.
void SendOne(const char* eventName, const char* key, AnalyticsValue value) {
  EventMgr::eventDict.Clear();
  EventMgr::eventDict.Add(key, std::move(value));
  Send(eventName);
}

// The clear matters even without parameters, since the dictionary is handed over in any case.
void SendNone(const char* eventName) {
  EventMgr::eventDict.Clear();
  Send(eventName);
}

}  // namespace

// Passes the caller's dictionary straight through and leaves the shared one alone. An empty name
// or a null dictionary drops the event, while an empty dictionary is still sent.
void EventMgr::SendCommonEvent(const std::string& eventName, const AnalyticsDict* dict) {
  if (eventName.empty() || !dict) return;
  SDK_ThirdPart::SendEvent(eventName, dict);
}

void EventMgr::SendCanWatchVideo(bool can) { SendOne("s_canwatchvideo", "can", can); }
void EventMgr::SendWatchVideo() { SendNone("s_watchvideo"); }
void EventMgr::SendCanWatchInsert(bool can) { SendOne("s_canwatchinsert", "can", can); }
void EventMgr::SendWatchInsert() { SendNone("s_watchinsert"); }

// Of the video events only the trigger records the name; not-ready, reward and impression events
// leave it, so it keeps naming the latest trigger.
void EventMgr::SendVideoTrigger(const std::string& name, int type) {
  triggerPicName = name;
  SendNameType("s_video_trigger", name, type);
}
void EventMgr::SendVideoNotReady(const std::string& name, int type) { SendNameType("s_video_notready", name, type); }
void EventMgr::SendVideoReward(const std::string& name, int type) { SendNameType("s_video_reward", name, type); }
void EventMgr::SendVideoImp(const std::string& name, int type) { SendNameType("s_video_imp", name, type); }
// Shares triggerPicName with the video trigger, so the later of the two kinds overwrites the
// earlier.
void EventMgr::SendInsertTrigger(const std::string& name, int type) {
  triggerPicName = name;
  SendNameType("s_insert_trigger", name, type);
}
void EventMgr::SendInsertNotReady(const std::string& name, int type) { SendNameType("s_insert_notready", name, type); }
void EventMgr::SendInsertImp(const std::string& name, int type) { SendNameType("s_insert_imp", name, type); }
void EventMgr::SendUserClickVideoAd(int type) { SendType("s_user_clickvideo", type); }
void EventMgr::SendUserClickVideoFail(int type) { SendType("s_user_clickvideo_fail", type); }
void EventMgr::SendUserTriggerInsertAd(int type) { SendType("s_user_trigger_insert", type); }
void EventMgr::SendUserTriggerInsertFail(int type) { SendType("s_user_trigger_insert_fail", type); }

void EventMgr::SendAdLoadFailReason(const std::string& adType, const std::string& reason) {
  eventDict.Clear();
  eventDict.Add("adType", adType);
  eventDict.Add("reason", reason);
  Send("s_adloadfail");
}
void EventMgr::SendClickCrossPromotionAD() { SendNone("s_click_promotion"); }
void EventMgr::SendExpressCrossPromotionAD() { SendNone("s_express_promotion"); }

// Marks painting as active before the event goes out and starts the clock for this name last, so
// the sending itself comes before the measured time. SendImageExit or SendImageFinish must follow
// with the same name, because the clock is stopped by name.
void EventMgr::SendImageStart(const std::string& name, const std::string& pos) {
  auto& env = AnalyticsEnvironment::Get();
  env.setPainting(true);
  eventDict.Clear();
  eventDict.Add("name", name);
  eventDict.Add("position", pos);
  Send("s_image_start");
  VelmoPluginAndroid::SendEventToRecommender("s_image_start", name, pos, "");
  env.startPaintingClock(name, env.realTime());
}

// The time sent is the caller's, and the value returned by the stopped clock is ignored. The two
// block counts go only to the recommender, as text, while percentage and time go only to the
// analytics event.
void EventMgr::SendImageExit(const std::string& name, int leftCount, int finishedCount, float percentage, double time) {
  auto& env = AnalyticsEnvironment::Get();
  env.setPainting(false);
  eventDict.Clear();
  eventDict.Add("name", name);
  eventDict.Add("percentage", percentage);
  eventDict.Add("time", time);
  Send("s_image_exit");
  VelmoPluginAndroid::SendEventToRecommender("s_image_exit", name, std::to_string(leftCount),
                                             std::to_string(finishedCount));
  env.stopPaintingClock(name);
}

void EventMgr::SendImageFinish(const std::string& name) {
  auto& env = AnalyticsEnvironment::Get();
  env.setPainting(false);
  // The clock has to stop before the dictionary is filled, because its result in seconds becomes
  // the "time" entry.
  int seconds = env.stopPaintingClock(name);
  eventDict.Clear();
  eventDict.Add("name", name);
  eventDict.Add("time", seconds);
  Send("s_image_finish");
  // The standard event reuses the dictionary unchanged, so it carries the same name and time as
  // s_image_finish.
  SDK_ThirdPart::SendStandardEvent("fb_mobile_level_achieved", &eventDict);
}

// Reports only: unlike SendImageExit, it touches neither the painting flag nor the clock.
void EventMgr::SendImageReturn(float time, const std::string& pos, float percentage, const std::string& name,
                               int status) {
  eventDict.Clear();
  eventDict.Add("name", name);
  eventDict.Add("position", pos);
  eventDict.Add("time", time);
  eventDict.Add("percentage", percentage);
  eventDict.Add("status", status);
  Send("s_image_return");
}

// The recommender call takes two extra texts besides the name; events that have none pass them
// empty.
void EventMgr::SendImageSave(const std::string& name) {
  SendOne("s_image_save", "name", name);
  VelmoPluginAndroid::SendEventToRecommender("s_image_save", name, "", "");
}
void EventMgr::SendImageExposure(const std::string& picName) {
  SendOne("s_image_expousure", "name", picName);
  VelmoPluginAndroid::SendEventToRecommender("s_image_expousure", picName, "", "");
}
void EventMgr::SendPreviewLike(const std::string& picName) {
  SendOne("s_preview_like", "name", picName);
  VelmoPluginAndroid::SendEventToRecommender("s_preview_like", picName, "", "");
}

void EventMgr::SendSharePic(const std::string& picname, const std::string& position) {
  eventDict.Clear();
  eventDict.Add("position", position);
  eventDict.Add("name", picname);
  Send("s_pic_share");
  VelmoPluginAndroid::SendEventToRecommender("s_pic_share", picname, position, "");
}

void EventMgr::SendReplayClick(const std::string& name) { SendOne("s_replay_click", "name", name); }
void EventMgr::SendPaintAgain(const std::string& name) { SendOne("s_paint_again", "name", name); }
void EventMgr::SendLocationClick(const std::string& name) { SendOne("s_location_click", "name", name); }

void EventMgr::SendPropUse(const std::string& name, const std::string& type) {
  eventDict.Clear();
  eventDict.Add("name", name);
  eventDict.Add("type", type);
  Send("s_prop_use");
  VelmoPluginAndroid::SendEventToRecommender("s_prop_use", name, type, "");
}

// The event has a fixed set of keys, f1 to f16. A list of 3 ids fills f1 to f3 and sends f4 to f16
// empty, while a list of 20 keeps its length and only its first 16 entries are sent.
void EventMgr::SendRecommendEvent(std::vector<std::string>* list) {
  if (!list) return;  // its only caller passes the list of a recommendation reply
  constexpr size_t kKeys = 16;
  while (list->size() < kKeys) list->emplace_back();
  eventDict.Clear();
  for (size_t i = 0; i < kKeys; ++i) eventDict.Add("f" + std::to_string(i + 1), (*list)[i]);
  Send("s_recommend_pics");
}

void EventMgr::SendEnterComic(const std::string& pos) { SendOne("s_comic_in", "position", pos); }
void EventMgr::SendOpenFromPush() { SendNone("s_open_from_push"); }

// Stores the entry time that SendExitGallery subtracts, and reports the ad tokens held at that
// moment as "number".
void EventMgr::SendEnterGallery(const std::string& position) {
  auto& env = AnalyticsEnvironment::Get();
  stay_galleryRoomTime = static_cast<float>(env.gameTime());
  eventDict.Clear();
  eventDict.Add("position", position);
  eventDict.Add("number", env.adTokens());
  Send("s_gallery_click");
}

// Entering at 100 and leaving at 130.5 sends a stay of 30.5, and a negative difference is sent as
// 0. The result replaces the entry time, so each exit needs its own SendEnterGallery before it.
void EventMgr::SendExitGallery() {
  float stay = static_cast<float>(AnalyticsEnvironment::Get().gameTime()) - stay_galleryRoomTime;
  if (stay <= 0.f) stay = 0.f;
  stay_galleryRoomTime = stay;
  SendOne("s_gallery_back", "time", stay);
}

// Without a picture name nothing is sent and the shared dictionary keeps its contents.
void EventMgr::SendHangPic(const std::string& picNameID, int posID) {
  if (picNameID.empty()) return;
  eventDict.Clear();
  eventDict.Add("name", picNameID);
  eventDict.Add("position", std::to_string(posID));
  Send("s_gallery_put");
}

// The position is added as an int here, whereas SendHangPic and SendUnHangPic add it as text. An
// empty name is sent as it is.
void EventMgr::SendExChangeHangPic(const std::string& picNameID, int posID) {
  eventDict.Clear();
  eventDict.Add("name", picNameID);
  eventDict.Add("position", posID);
  Send("s_gallery_replace");
}

// Clearing a place that held no picture is still reported, with "not pic" standing in for the
// name.
void EventMgr::SendUnHangPic(const std::string& picNameID, int posID) {
  eventDict.Clear();
  eventDict.Add("name", picNameID.empty() ? std::string("not pic") : picNameID);
  eventDict.Add("position", std::to_string(posID));
  Send("s_gallery_down");
}

// Each of steps 1 to 3 has its own event name and no parameters. Another step sends nothing,
// though the dictionary has been cleared by then.
void EventMgr::SendTutorialStep(int step) {
  eventDict.Clear();
  switch (step) {
    case 1: Send("s_gallery_guide1"); break;
    case 2: Send("s_gallery_guide2"); break;
    case 3: Send("s_gallery_guide3"); break;
    default: break;
  }
}

void EventMgr::SendGalleryUnlock(const std::string& posID) { SendOne("s_gallery_unlock", "position", posID); }
void EventMgr::SendGalleryUnlockWall(const std::string& wallID) { SendOne("s_gallery_position", "position", wallID); }
void EventMgr::SendFirstShareTalkTex(const std::string& picName) { SendOne("s_first_talk_share", "name", picName); }

void EventMgr::SendShareTalkTex(const std::string& picName, const std::string& talk) {
  eventDict.Clear();
  eventDict.Add("name", picName);
  eventDict.Add("text", talk);
  Send("s_talk_share");
}

void EventMgr::SendShareTalkTexLike(int id, const std::string& picName) {
  eventDict.Clear();
  eventDict.Add("name", picName);
  eventDict.Add("id", id);
  Send("s_talk_like");
}

// Standard events use SendStandardEvent with names beginning "fb_mobile_", and the clear keeps
// parameters of earlier events out of them.
void EventMgr::SendStandard_ActivedApp() {
  eventDict.Clear();
  SDK_ThirdPart::SendStandardEvent("fb_mobile_activate_app", &eventDict);
}

void EventMgr::SendStandard_UnlockedAchievement() {
  eventDict.Clear();
  SDK_ThirdPart::SendStandardEvent("fb_mobile_achievement_unlocked", &eventDict);
}

void EventMgr::SendStandard_CompletedTutorial() {
  eventDict.Clear();
  eventDict.Add("fb_success", 1);
  SDK_ThirdPart::SendStandardEvent("fb_mobile_tutorial_completion", &eventDict);
}

void EventMgr::SendStandard_Rated() {
  eventDict.Clear();
  SDK_ThirdPart::SendStandardEvent("fb_mobile_rate", &eventDict);
}

// A local dictionary is used here and in SendStandard_AdClick, so the shared one keeps its
// contents. It lives only until this method returns, which is enough because SDK_ThirdPart copies
// what it keeps.
void EventMgr::SendStandard_AdCompression(const std::string& adType) {
  AnalyticsDict dict{{"ad_type", adType}};
  SDK_ThirdPart::SendStandardEvent("AdImpression", &dict);
}

void EventMgr::SendStandard_AdClick(const std::string& adType) {
  AnalyticsDict dict{{"ad_type", adType}};
  SDK_ThirdPart::SendStandardEvent("AdClick", &dict);
}

// Restores the three static fields to their starting values; the painting flag and clock belong to
// AnalyticsEnvironment and are not touched.
void EventMgr::Reset() {
  eventDict.Clear();
  triggerPicName = "123";
  stay_galleryRoomTime = 0.f;
}
