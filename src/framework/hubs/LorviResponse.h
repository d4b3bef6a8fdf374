#pragma once

#include <string>
#include <vector>

#include "engine/core/delegate.h"
#include "engine/core/handle.h"
#include "engine/core/transform.h"

class ArtistPicSingleInfo;  // an artist card's record (gallery screens)

// Ads and consent, the picture room and its tutorial, recommendations, start-up milestones: events with plain
// values only. Main thread only.
struct LorviResponse {
  static inline engine::Delegate<> OnVideoLoad;
  static inline engine::Delegate<> OnWatchVideoEnd;
  static inline engine::Delegate<> OnCheckShowGDPRWindow;
  static inline engine::Delegate<bool> OnGDRPChange;  // consent given
  static inline engine::Delegate<> OnDataManagerLoadEnd;
  static inline engine::Delegate<> OnProcessPromotionRemoteConfigEnd;
  static inline engine::Delegate<std::string> OnUserIDAttributeFetch;
  static inline engine::Delegate<std::string> onActivityBonusGetBtnClick;  // bonus id
  static inline engine::Delegate<std::vector<std::string>> OnGetRecommendPics;
  static inline engine::Delegate<std::vector<std::string>> OnGetRecommendPics_FinishPanle;
  static inline engine::Delegate<> OnGetTalkTextLikeMessage;
  static inline engine::Delegate<> OnOpenStoryFromGallery;
  static inline engine::Delegate<std::string> OnClickLongPicItem;  // picture id
  static inline engine::Delegate<engine::Handle<ArtistPicSingleInfo>> OnClickArtistItem;
  static inline engine::Delegate<> OnRefreshDrawedWindow;
  static inline engine::Delegate<bool> OnShowEndPointTutorial;
  static inline engine::Delegate<engine::Handle<engine::Transform>> OnShowHangEff;  // the targeted hanging spot
  static inline engine::Delegate<bool> OnCharactorStopMove;
  static inline engine::Delegate<> OnJoyMoveTutorilBegin;
  static inline engine::Delegate<> OnJoyMoveTutorialEnd;
  static inline engine::Delegate<> OnRoomJostickReset;
  static inline engine::Delegate<> OnWallUnLock;

  static void ClearAll();
};
