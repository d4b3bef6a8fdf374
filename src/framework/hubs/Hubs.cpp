// Clearing and resetting of the event hubs (world reset, tests).
#include "framework/hubs/Hubs.h"
#include "framework/hubs/LorviResponse.h"
#include "framework/hubs/StatisticsActionImageShow.h"
#include "framework/hubs/StatisticsRequest.h"
#include "framework/hubs/UIAction.h"
#include "framework/hubs/UIAction_2.h"
#include "framework/hubs/UIBridge.h"
#include "framework/hubs/UIEventAction.h"
#include "framework/hubs/WindowEvents.h"

namespace {
// The fold over the comma operator calls Clear on each argument from left to right. Arguments are
// taken by reference because the hubs' own delegates must be emptied, not copies, and the
// parameter pack lets one call mix delegates with different payload types.
template <class... D>
void ClearEach(D&... delegates) {
  (delegates.Clear(), ...);
}
}  // namespace

// The lists are kept by hand: an event added to a nested group must be added here too, or its
// handlers survive a world reset and may act on objects of the old world.
void GameResponse::ClearAll() {
  ClearEach(Common::onDataInitStart, Common::onDataInitFinish, Common::onFBEventDataLoadFinish,
            Common::onLikeDataLoadFinish, Common::onRefreshExtraConfig, Common::onBackToGameAndNeedShowAdPopView,
            Common::OnWatchingVideoAd);
  ClearEach(Data::onSaveGameDataCheckPoint, Data::onHintCountChanged, Data::onAdTokenChanged,
            Data::onBucketCountChanged, Data::onCollectedEventPics, Data::onCollectedBonusEventPics,
            Data::onPicLikeCountChanged, Data::onPicUnlockByWatchVideo, Data::onBannerDataRefreshed,
            Data::onPicWatermarkRemoved, Data::OnUnAddShareTalkTex, Data::OnAddShareTalkTex,
            Data::OnUpdateShareTalkTex);
  ClearEach(Load::onInitDataLoadProgress, Load::onImageDataLoadProgress);
  // Events marked as not raised are cleared as well, since a handler can still be subscribed to
  // them and keep alive whatever it captured.
  ClearEach(Paint::onPaintInitProcess, Paint::onPrePaintInitFinish, Paint::onPaintInitFinish,
            Paint::onSelectedRoomGroup, Paint::onPaintRoom, Paint::onFinishRoomGroup, Paint::onPreFinishAllPaint,
            Paint::onFinishAllPaint, Paint::onPaintCollectionNewItem, Paint::onPaintHint, Paint::onExitPaint,
            Paint::onSavePaintedData, Paint::onAfterSavePaintedData, Paint::onHighlightRoomGroupChanged,
            Paint::onNeedShowOrHideResetViewButton, Paint::onMinimapStateChanged, Paint::onADAwardHintShow,
            Paint::onTriggerPaintBucket, Paint::onZoomChanged, Paint::___onPaintPreProcess);
}

// Drops handlers only; the shared interface values keep their state until ResetStatics runs.
void UIAction::ClearAll() {
  ClearEach(onClickEnterGame, onEnterGameByRecovery, onDetailViewShow, onClickRePaint, onClickDeleteMyPaint,
            onRemoveMarkEvent, onClickColorBlock, onClickColorBlock_Orgin, onClickHelpGame, onClickResetEvent,
            onPaintHighlightTextureSelect, onMusicChange, onLikeViewClickQuit, onClickBottomMenue,
            onBottomMenuDoubleClick, onClickMenue, OnClickFbActivityItem, onClickRetryBtn, OnActivityLoadFinish,
            isHaveDiffenerceActivity, isHaveDiffenerceDailyPic, OnDailyTimeUp, onShareRecordPlayBack, onRefreshViewData,
            onClickBackMenue, onDragEndChangePanel, onStoryBookItemCollectedClick, onApplicationQuitBtnClick,
            onClickTopScrollView, JumpToMenuSeletcdView, onBannerRewardButtonClick, onClickDetailBtn, onClickFinshBtn);
}

// Repeats by hand the initial values written in UIAction.h. A default changed in one place must be
// changed in the other, or the state after a reset differs from that of a fresh start. Plain
// assignments raise no event, so screens are not told.
void UIAction::ResetStatics() {
  _gamePic.clear();
  iphonexFringeHeight = 88.0f;
  isOpenIphoneXContent = true;
  isActivityLoadFinish = false;
  isGetActivityData = false;
  // Releases only this hub's share; the object lives on while another shared pointer holds it. The
  // pointer is null from here until it is set again.
  activityClass.reset();
  // Returns to 1, not 0, matching the initial value in the header.
  AwardsAdSwtichType = 1;
  clickedFbEventIds.clear();
  isLoadLikeDataFinish = false;
  ClickedPicNameLists.clear();
  // Gallery is also the zero value, but naming it keeps the reset right if the numbering ever
  // changes.
  bottomMainMenuType = BottomMainMenuType::Gallery;
  _isCanClickItem = true;
  isOnFinishLoadChristmasActivityConfig = false;
  mineViewFirstPos = engine::Vector3{};
}

// This hub is cleared by a single call and has no ResetStatics step in ResetAllHubs.
void UIBridge::ClearAll() {
  ClearEach(onPictureItemClick, onStoryPicClick, onDetailViewBtnClick, onLoadPaintPictureFinished,
            onRequestExitLoadingView, onLoadingViewExit, onBeforePaintViewExit, onAfterPaintViewExit,
            onBeforePaintFinishViewExit, onAfterPaintFinishViewExit, onReplayFinished, onAfterDeletePicture,
            onSettingValueChanged, onStoryDetailViewHandHide, onStoryDetailViewAfterShow, onChangePanelStart,
            onChangePanelEnd, onStoryPictuceRepaintClick);
}

void UIEventAction::ClearAll() {
  ClearEach(onPopVideoClick, onPopVideoTimerEnd, onPaintRoomToolClose, onShowRewardPanel, onActivityRewardGetBtnClick,
            onFinishLoadChristmasActivityConfig, onActivityPictureEnter, onUnLockActivityPicture,
            onActivityPictureResume);
}

// Separate from ClearAll, so handlers can be dropped without losing the count, and the count
// restarted without losing handlers.
void UIEventAction::ResetStatics() { PopVideoUnuseCount = 0; }

void UIAction_2::ClearAll() {
  ClearEach(onGalleryItemSpawn, onGalleryTopSpawn, onGalleryBottomSpawn, onDailyItemSpawn, onRecommendItemInit,
            onMainStoryItemSpawn, onDetailStoryItemSpawn, onDetailStoryContentSpawn, onDailyTopSpawn,
            onDailyBottonSpawn, onMainStoryContentSpawn, onRecommendPanelRefresh);
}

// The two recommendation events are separate delegates, so both have to be listed; clearing one
// leaves the other's handlers in place.
void LorviResponse::ClearAll() {
  ClearEach(OnVideoLoad, OnWatchVideoEnd, OnCheckShowGDPRWindow, OnGDRPChange, OnDataManagerLoadEnd,
            OnProcessPromotionRemoteConfigEnd, OnUserIDAttributeFetch, onActivityBonusGetBtnClick, OnGetRecommendPics,
            OnGetRecommendPics_FinishPanle, OnGetTalkTextLikeMessage, OnOpenStoryFromGallery, OnClickLongPicItem,
            OnClickArtistItem, OnRefreshDrawedWindow, OnShowEndPointTutorial, OnShowHangEff, OnCharactorStopMove,
            OnJoyMoveTutorilBegin, OnJoyMoveTutorialEnd, OnRoomJostickReset, OnWallUnLock);
}

void StatisticsActionImageShow::ClearAll() {
  ClearEach(onStatisticsImageShowNormalSend, onStatisticsImageShowSpecialSend, onStatisticsStoryBookSend,
            onInsertImageShowChecker);
}

// After this, reports raised through RaiseEvent are dropped without building a record, until a
// listener subscribes again.
void StatisticsRequest::ClearAll() {
  ClearEach(onImageClick, onConfigLoad, onPaintStart, onPaintExit, onItemUse, onLike, onDownload, onUserGroupName,
            onImageExit, onShareTalkText, onGatedEvent, onCounterReached, onPaintTimeAdvanced, onPictureFinished,
            onFinishedPicturesPatch);
}

void WindowEvents::ClearAll() { ClearEach(onWindowShown, onWindowHidden); }

// Subscribers that outlive the reset have to subscribe again, because nothing here remembers the
// old handlers. UIAction and UIEventAction take two calls each since they also hold plain values.
// A new hub needs its own line here, and running the whole reset twice leaves the same values.
void ResetAllHubs() {
  GameResponse::ClearAll();
  UIAction::ClearAll();
  UIAction::ResetStatics();
  UIBridge::ClearAll();
  UIEventAction::ClearAll();
  UIEventAction::ResetStatics();
  UIAction_2::ClearAll();
  LorviResponse::ClearAll();
  StatisticsActionImageShow::ClearAll();
  StatisticsRequest::ClearAll();
  WindowEvents::ClearAll();
}
