#pragma once

#include <string>
#include <vector>

#include "ads_analytics/AnalyticsDict.h"

// The live analytics facade: one operation per event. Each fills the shared dictionary afresh and hands it to
// SDK_ThirdPart, which copies what it keeps. Event names and keys are the texts the dashboards rely on.
class EventMgr {
 public:
  static AnalyticsDict eventDict;
  static std::string triggerPicName;  // last video or interstitial trigger name; "123" at start
  static float stay_galleryRoomTime;

  static void SendCommonEvent(const std::string& eventName, const AnalyticsDict* dict);

  // Ads.
  static void SendCanWatchVideo(bool can);
  static void SendWatchVideo();
  static void SendCanWatchInsert(bool can);
  static void SendWatchInsert();
  static void SendVideoTrigger(const std::string& name, int type);
  static void SendVideoNotReady(const std::string& name, int type);
  static void SendVideoReward(const std::string& name, int type);
  static void SendVideoImp(const std::string& name, int type);
  static void SendInsertTrigger(const std::string& name, int type);
  static void SendInsertNotReady(const std::string& name, int type);
  static void SendInsertImp(const std::string& name, int type);
  static void SendUserClickVideoAd(int type);
  static void SendUserClickVideoFail(int type);
  static void SendUserTriggerInsertAd(int type);
  static void SendUserTriggerInsertFail(int type);
  static void SendAdLoadFailReason(const std::string& adType, const std::string& reason);
  static void SendClickCrossPromotionAD();
  static void SendExpressCrossPromotionAD();

  // Pictures.
  static void SendImageStart(const std::string& name, const std::string& pos);
  static void SendImageExit(const std::string& name, int leftblockNumber, int finishblockNumber, float percentage,
                            double time);
  static void SendImageFinish(const std::string& name);
  static void SendImageReturn(float time, const std::string& pos, float percentage, const std::string& name,
                              int status);
  static void SendImageSave(const std::string& name);
  static void SendImageExposure(const std::string& picName);
  static void SendPreviewLike(const std::string& picName);
  static void SendSharePic(const std::string& picname, const std::string& position);
  static void SendReplayClick(const std::string& name);
  static void SendPaintAgain(const std::string& name);
  static void SendLocationClick(const std::string& name);
  static void SendPropUse(const std::string& name, const std::string& type);
  // Pads the given list with empty texts to 16 entries (the caller sees the padded list).
  static void SendRecommendEvent(std::vector<std::string>* list);
  static void SendEnterComic(const std::string& pos);
  static void SendOpenFromPush();

  // Picture room and comments.
  static void SendEnterGallery(const std::string& position);
  static void SendExitGallery();
  static void SendHangPic(const std::string& picNameID, int posID);
  static void SendExChangeHangPic(const std::string& picNameID, int posID);
  static void SendUnHangPic(const std::string& picNameID, int posID);
  static void SendTutorialStep(int step);
  static void SendGalleryUnlock(const std::string& posID);
  static void SendGalleryUnlockWall(const std::string& wallID);
  static void SendFirstShareTalkTex(const std::string& picName);
  static void SendShareTalkTex(const std::string& picName, const std::string& talk);
  static void SendShareTalkTexLike(int id, const std::string& picName);

  // Standard app events of the social SDK.
  static void SendStandard_ActivedApp();
  static void SendStandard_UnlockedAchievement();
  static void SendStandard_CompletedTutorial();
  static void SendStandard_Rated();
  static void SendStandard_AdCompression(const std::string& adType);
  static void SendStandard_AdClick(const std::string& adType);

  static void Reset();
};
