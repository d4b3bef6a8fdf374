/*
 * Lets screens ask for actions without knowing who carries them out, and keeps a few interface
 * values that several screens read and write. The events and the values are static inline members,
 * so there is one of each for the whole program. Requests with a record go through RaiseEvent,
 * while the values are plain variables whose assignment notifies nobody. ClearAll and ResetStatics
 * cover the two halves separately, and a full reset needs both.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/vector.h"
#include "framework/hubs/HubEvent.h"
#include "framework/hubs/UIActionArgs.h"

// Requests from the screens, and the interface values the screens share. Main thread only.
struct UIAction {
  static inline HubEvent<ClickEnterGameArgs> onClickEnterGame;
  static inline HubEvent<EnterGameByRecoveryArgs> onEnterGameByRecovery;
  static inline HubEvent<DetailViewShowArgs> onDetailViewShow;
  static inline HubEvent<ClickRePaintArgs> onClickRePaint;
  static inline HubEvent<ClickDeleteMyPaintArgs> onClickDeleteMyPaint;
  static inline HubEvent<RemoveMarkArgs> onRemoveMarkEvent;
  // Separate from onClickColorBlock_Orgin, with its own record type; a handler on one does not
  // hear the other.
  static inline HubEvent<ClickColorBlockArgs> onClickColorBlock;
  static inline HubEvent<ClickColorBlock_OrginArgs> onClickColorBlock_Orgin;
  static inline HubEvent<ClickHelpGameArgs> onClickHelpGame;
  static inline HubEvent<ClickResetEventArgs> onClickResetEvent;
  static inline HubEvent<PaintHighlightTextureSelectArgs> onPaintHighlightTextureSelect;
  static inline HubEvent<MusicChangedArgs> onMusicChange;
  static inline HubEvent<LikeViewClickQuitArgs> onLikeViewClickQuit;
  static inline HubEvent<ClickBottomMenueArgs> onClickBottomMenue;
  static inline HubEvent<BottomMenuDoubleClickArgs> onBottomMenuDoubleClick;
  static inline HubEvent<ClickMenueArgs> onClickMenue;
  static inline HubEvent<ClickFbActivityItemArgs> OnClickFbActivityItem;
  static inline HubEvent<ClickRetryBtnArgs> onClickRetryBtn;
  // Carries nothing and is raised directly on the delegate; it does not itself set
  // isActivityLoadFinish, which has to be assigned separately.
  static inline engine::Delegate<> OnActivityLoadFinish;
  // An event, although its name reads like the bool flags below; it holds handlers, not an answer
  // that can be tested.
  static inline HubEvent<HaveDiffenerceActivityArgs> isHaveDiffenerceActivity;
  static inline HubEvent<HaveDiffenerceDailyPicArgs> isHaveDiffenerceDailyPic;
  static inline HubEvent<DailyTimeUpArgs> OnDailyTimeUp;
  static inline HubEvent<ShareRecordPlayBackArgs> onShareRecordPlayBack;
  static inline HubEvent<RefreshViewDataArgs> onRefreshViewData;                          // not raised
  static inline HubEvent<ClickBackMenueArgs> onClickBackMenue;                            // not raised
  static inline HubEvent<DragEndChangePanelArgs> onDragEndChangePanel;                    // not raised
  static inline HubEvent<StoryBookItemCollectedClickArgs> onStoryBookItemCollectedClick;  // not raised
  static inline HubEvent<ApplicationQuiteBtnClickArgs> onApplicationQuitBtnClick;         // not raised
  static inline engine::Delegate<int> onClickTopScrollView;                               // not raised
  static inline HubEvent<JumpToMenuSeletcdViewArgs> JumpToMenuSeletcdView;                // not raised
  static inline HubEvent<BannerRewardButtonClickArgs> onBannerRewardButtonClick;          // not raised
  static inline HubEvent<ClickDetailBtnArgs> onClickDetailBtn;                            // not raised
  static inline HubEvent<ClickFinshBtnArgs> onClickFinshBtn;                              // not raised

  // Shared interface values (ResetStatics restores these first values).
  static inline std::string _gamePic;  // the picture the like, watermark and retry windows act on
  // A new default here must also be written into ResetStatics in Hubs.cpp, which repeats these
  // values instead of reading them from this header.
  static inline float iphonexFringeHeight = 88.0f;
  static inline bool isOpenIphoneXContent = true;
  static inline bool isActivityLoadFinish = false;
  static inline bool isGetActivityData = false;
  // Null at start and again after ResetStatics, so code that runs before set-up must check it
  // before use.
  static inline std::shared_ptr<ActivityClass> activityClass;  // set by the app main listener at set-up
  static inline int AwardsAdSwtichType = 1;
  static inline std::vector<std::string> clickedFbEventIds;
  static inline bool isLoadLikeDataFinish = false;
  static inline std::vector<std::string> ClickedPicNameLists;
  // Changing it raises no event by itself; a screen that read it earlier keeps the old choice
  // until it reads again.
  static inline BottomMainMenuType bottomMainMenuType = BottomMainMenuType::Gallery;
  static inline bool _isCanClickItem = true;
  static inline bool isOnFinishLoadChristmasActivityConfig = false;
  static inline engine::Vector3 mineViewFirstPos{};

  // Leaves the handlers subscribed and raises nothing, so listeners do not learn that the values
  // went back.
  static void ResetStatics();
  static void ClearAll();  // drops every handler
};
