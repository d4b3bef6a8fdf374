/*
 * Holds the program-wide event points through which data, loading and painting code announces what
 * happened and listeners react. The events are static inline members, so all source files that
 * include the header share one delegate per event and no object is needed. A HubEvent is raised
 * through RaiseEvent, which fills one shared record only when handlers exist, while the plain
 * delegates take their values directly. ClearAll empties all four groups together.
 */
#pragma once

#include <string>

#include "framework/hubs/GameResponseArgs.h"
#include "framework/hubs/HubEvent.h"

// The data life-cycle, saved-data, loading and painting hubs. Main thread only.
struct GameResponse {
  struct Common {
    static inline HubEvent<DataInitStartArgs> onDataInitStart;
    static inline HubEvent<DataInitFinishArgs> onDataInitFinish;
    static inline HubEvent<FBEventDataLoadFinishArgs>
        onFBEventDataLoadFinish;  // raised by the runtime registry once its event load ends (--events)
    static inline HubEvent<LikeDataLoadFinishArgs> onLikeDataLoadFinish;  // not raised
    static inline HubEvent<RefreshExtraConfigArgs> onRefreshExtraConfig;
    static inline HubEvent<BackToGameAndNeedShowAdPopViewArgs> onBackToGameAndNeedShowAdPopView;  // not raised
    // Has no payload record, so RaiseEvent does not accept it; it is raised on the delegate
    // itself.
    static inline engine::Delegate<> OnWatchingVideoAd;
  };

  struct Data {
    static inline HubEvent<SaveGameDataCheckPointArgs> onSaveGameDataCheckPoint;
    static inline HubEvent<HintCountChangedArgs> onHintCountChanged;
    // Carries one bare int, without the old and new pair of onHintCountChanged, so a handler gets
    // no earlier value to compare with.
    static inline engine::Delegate<int> onAdTokenChanged;
    static inline engine::Delegate<int> onBucketCountChanged;
    static inline HubEvent<CollectedEventPicsArgs> onCollectedEventPics;
    static inline engine::Delegate<> onCollectedBonusEventPics;
    static inline HubEvent<PicLikeCountChangedArgs> onPicLikeCountChanged;
    static inline HubEvent<PicUnlockByWatchVideoArgs> onPicUnlockByWatchVideo;
    static inline HubEvent<BannerDataRefreshedArgs> onBannerDataRefreshed;
    static inline HubEvent<PicWatermarkRemovedArgs> onPicWatermarkRemoved;
    static inline engine::Delegate<std::string> OnUnAddShareTalkTex;                // picture id
    // Both arguments are strings, so swapping them still compiles; the picture id must come first.
    static inline engine::Delegate<std::string, std::string> OnAddShareTalkTex;     // picture id, text
    static inline engine::Delegate<std::string, std::string> OnUpdateShareTalkTex;  // picture id, text
  };

  struct Load {
    // Both loading events pass a record by value, so they do not fit RaiseEvent and the raiser
    // builds the record itself.
    static inline engine::Delegate<InitDataLoadProgressArgs> onInitDataLoadProgress;
    static inline engine::Delegate<ImageDataLoadProgressArgs> onImageDataLoadProgress;
  };

  struct Paint {
    static inline HubEvent<PaintInitProcessArgs> onPaintInitProcess;
    static inline HubEvent<PrePaintInitFinishArgs> onPrePaintInitFinish;
    // The progress model comes with this event; onPrePaintInitFinish gives the painting's width
    // and height but no runtimeData.
    static inline HubEvent<PaintInitFinishArgs> onPaintInitFinish;
    static inline HubEvent<SelectedRoomGroupArgs> onSelectedRoomGroup;
    static inline HubEvent<PaintRoomArgs> onPaintRoom;
    static inline HubEvent<FinishRoomGroupArgs> onFinishRoomGroup;
    static inline HubEvent<PreFinishAllPaintArgs> onPreFinishAllPaint;
    static inline HubEvent<FinishAllPaintArgs> onFinishAllPaint;
    static inline HubEvent<PaintCollectionNewItemArgs> onPaintCollectionNewItem;
    static inline HubEvent<PaintHintArgs> onPaintHint;
    static inline HubEvent<ExitPaintArgs> onExitPaint;
    static inline HubEvent<SavePaintedDataArgs> onSavePaintedData;
    // The record is empty, so a handler that needs the picture id or the model has to take them
    // from onSavePaintedData.
    static inline HubEvent<AfterSavePaintedDataArgs> onAfterSavePaintedData;
    static inline HubEvent<HighlightRoomGroupChangedArgs> onHighlightRoomGroupChanged;
    static inline engine::Delegate<NeedShowOrHideResetViewButtonArgs> onNeedShowOrHideResetViewButton;
    static inline HubEvent<MinimapStateChangedArgs> onMinimapStateChanged;
    static inline HubEvent<ADAwardHintShowArgs> onADAwardHintShow;
    static inline HubEvent<TriggerPaintBucketArgs> onTriggerPaintBucket;
    static inline engine::Delegate<ZoomChangedArgs> onZoomChanged;
    static inline engine::Delegate<PaintPreProcessArgs> ___onPaintPreProcess;  // not raised
  };

  // Drops every handler of these hubs (world reset).
  static void ClearAll();
};
