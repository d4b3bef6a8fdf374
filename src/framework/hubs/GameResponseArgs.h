#pragma once

// Payload records of the GameResponse hubs. Each is a plain record built for one raise (handed out as a
// shared pointer, so a handler may keep it); fields in the stored order, zero, false or none unless noted.
// The value payloads (copied to each handler) are marked as such.

#include <memory>
#include <string>
#include <vector>

#include "framework/PicDataType.h"
#include "engine/core/vector.h"
#include "engine/render/rect.h"
#include "engine/render/texture.h"
#include "framework/hubs/HubEnums.h"

class IPaintRuntimeData;  // the painting progress model's read view (paint engine)

// ---- GameResponse.Common --------------------------------------------------------------------------------------
struct DataInitStartArgs {};
struct DataInitFinishArgs {};
struct FBEventDataLoadFinishArgs {};
struct LikeDataLoadFinishArgs {};
struct RefreshExtraConfigArgs {
  bool isOnInitDefaultData = false;
};
struct BackToGameAndNeedShowAdPopViewArgs {
  std::string currentPaintPicNameID;
};

// ---- GameResponse.Data ----------------------------------------------------------------------------------------
struct SaveGameDataCheckPointArgs {};
struct HintCountChangedArgs {
  int hintCount_old = 0;
  int hintCount_new = 0;
};
struct CollectedEventPicsArgs {
  std::vector<std::string> picNameIDs;
};
struct PicLikeCountChangedArgs {
  std::string picNameID;
  int likeCount = 0;
};
struct PicUnlockByWatchVideoArgs {
  std::string picNameID;
};
struct BannerDataRefreshedArgs {};
struct PicWatermarkRemovedArgs {
  std::string picNameID;
};

// ---- GameResponse.Load (value payloads) -----------------------------------------------------------------------
struct InitDataLoadProgressArgs {
  float progress = 0;  // 0..1
};
struct ImageDataLoadProgressArgs {
  bool isLoadFromNet = false;
  bool isOnStart = false;
  float progress = 0;
};

// ---- GameResponse.Paint ---------------------------------------------------------------------------------------
struct PaintInitProcessArgs {
  enum class ProcessPhase { LoadImageData = 0, LoadImageDataFailed = 1, ProcessTexture = 2 };
  ProcessPhase phase = ProcessPhase::LoadImageData;
};
struct PrePaintInitFinishArgs {
  std::string picNameID;
  bool isFinishPaint = false;
  int paintWidth = 0;
  int paintHeight = 0;
};
// runtimeData is the painting's progress model, shared with the paint manager: a handler may keep it. It follows
// the painting while its session lasts and then keeps that session's last state (a new session gets a new model).
struct PaintInitFinishArgs {
  std::string picNameID;
  bool isFinishPaint = false;
  std::shared_ptr<const IPaintRuntimeData> runtimeData;
};
struct SelectedRoomGroupArgs {
  enum class TriggerType { Manual = 0, FirstAutoSelected = 1, AutoSelected = 2 };
  int groupID = 0;
  bool isNewGroup = false;
  TriggerType type = TriggerType::Manual;
  std::shared_ptr<const IPaintRuntimeData> runtimeData;
};
struct PaintRoomArgs {
  PaintResultType result = PaintResultType::Success;
  std::string picNameID;
  int roomID = 0;
  int groupID = 0;
  engine::Vector3 triggerdWorldPos;
  engine::Vector2 triggeredScreenPos;
  bool isPaintAllGroup = false;
  std::shared_ptr<const IPaintRuntimeData> runtimeData;
};
struct FinishRoomGroupArgs {
  int groupID = 0;
  std::shared_ptr<const IPaintRuntimeData> runtimeData;
};
struct PreFinishAllPaintArgs {
  std::string picNameID;
  std::shared_ptr<const IPaintRuntimeData> runtimeData;
};
struct FinishAllPaintArgs {
  std::string picNameID;
  std::shared_ptr<const IPaintRuntimeData> runtimeData;
};
struct PaintCollectionNewItemArgs {
  std::string picNameID;
  PicDataType picType = PicDataType::Normal;
  std::string christmasConfigID;
  std::string storyName;
  std::string storyID;
  std::string collectedItemName;
  engine::Vector3 itemWorldPos;
  engine::Vector2 itemScreenPos;
};
struct PaintHintArgs {
  enum class HintResult { HintSuccess_Free = 0, HintSuccess_WatchAdSuccess = 1, HintFailed_WatchAdFailed = 2 };
  int roomID = 0;
  int groupID = 0;
  HintResult result = HintResult::HintSuccess_Free;
};
struct ExitPaintArgs {
  std::string picNameID;
  bool isPainted = false;
  bool isFinishPaint = false;
  float paintDuration = 0;  // seconds
  std::shared_ptr<const IPaintRuntimeData> runtimeData;
};
struct SavePaintedDataArgs {
  std::string picNameID;
  bool isFinishPaint = false;
  std::shared_ptr<const IPaintRuntimeData> runtimeData;
};
struct AfterSavePaintedDataArgs {};
struct HighlightRoomGroupChangedArgs {
  enum class ChangeType { Show = 0, Hide = 1 };
  int groupID = 0;  // -1 with Hide
  ChangeType type = ChangeType::Show;
};
struct NeedShowOrHideResetViewButtonArgs {  // value payload
  bool isShow = false;
};
struct MinimapStateChangedArgs {
  bool isShow = false;
  std::shared_ptr<engine::Texture> minimapTexture;
  engine::Rect viewport;
};
struct ADAwardHintShowArgs {
  int awardCount = 0;
  bool shouldKeepStay = false;
};
struct TriggerPaintBucketArgs {
  float duration = 0;
  bool dontCountdown = false;
  bool shouldShowAD = false;
};
struct ZoomChangedArgs {  // value payload
  float curSize = 0;
  float scaleMin = 0;
  float scaleMax = 0;
};
struct PaintPreProcessArgs {  // value payload
  bool isFinish = false;
  std::string msg;
  std::string timeCostMsg;
  std::string paintTextureInfo;
  std::string paintColorInfo;
};
