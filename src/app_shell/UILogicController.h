#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/scoped_connection.h"
#include "framework/LVSingleton.h"
#include "framework/hubs/UIActionArgs.h"
#include "framework/hubs/UIBridgeArgs.h"

// The one place that turns view clicks into window changes: views raise their clicks on the hubs, this controller
// opens and hides windows (by class name, through the window manager) and raises the app-level requests (enter,
// repaint, delete, remove a watermark) that the game manager carries out. It remembers the last picture click so
// that leaving the paint screen or the loading window returns to the screen the player came from.
//
// Set up by its first Instance() (the game manager's start-up); every subscription is a scoped connection owned
// here. A world reset deletes the instance, so the next start of the app makes and sets up a fresh one.
class UILogicController : public LVSingleton<UILogicController> {
 public:
  // Window classes this controller opens or hides.
  static constexpr const char* kMainWindow = "GameMainWindow";
  static constexpr const char* kStoryDetailWindow = "LVWindow_StoryDetail";
  static constexpr const char* kLoadingWindow = "Panel_Loading";
  static constexpr const char* kDetailWindow = "Panel_PaintDetail";
  static constexpr const char* kFinishWindow = "Panel_PaintFinish";
  static constexpr const char* kPaintWindow = "Panel_PaintView_Third";
  static constexpr const char* kUnlockPicTipWindow = "Panel_WatchAdToUnlockPic";
  static constexpr const char* kRemoveMarkTipWindow = "Panel_RemoveWaterMarkTip";
  static constexpr const char* kNoAdCountDownWindow = "Panel_NoAdCountDownNotice";
  static constexpr const char* kNoAdTipWindow = "LV_WindowNoAdTip";
  static constexpr const char* kRecordLoadingWindow = "Panel_RecordLoading";
  // The bag's action keys of the video offers: what the watch button buys, what runs once a video is ready.
  static constexpr const char* kWatchBtnHandlerKey = "watchBtnHandler";
  static constexpr const char* kAdReadyHandlerKey = "onAdReadyToWatch";

  ~UILogicController() override;

  // The paint screen a ready picture opens in (the live one unless the composition root, at every start, names
  // another: the developer flag --paint-screen).
  static void SetPaintWindow(std::string className);
  static const std::string& PaintWindow();

  // Forgets the stored click.
  void ClearPaintPicInfo() { m_pictureItemClickArgs.reset(); }
  bool isFinishLikeDataLoad() const { return m_isFinishLikeDataLoad; }
  bool isUsePaintViewConfig() const { return m_isUsePaintViewConfig; }
  void setUsePaintViewConfig(bool on) { m_isUsePaintViewConfig = on; }
  // The stored click, or null: its picture, flags and view type (the clicked cell and the click's callback are
  // valid only while the click is raised, so they are not kept).
  const PictureItemClickArgs* storedClick() const {
    return m_pictureItemClickArgs ? &*m_pictureItemClickArgs : nullptr;
  }

 protected:
  void OnInit() override;

 private:
  void OnPictureItemClick(const PictureItemClickArgs& args);
  void OnStoryPictureRepaintClick(const PictureItemClickArgs& args);
  void OnAfterPaintViewExit(const PaintViewExitArgs& args);
  void OnAfterPaintFinishViewExit(const PaintFinishViewExitArgs& args);
  void OnLoadingViewExit(const LoadingViewExitArgs& args);
  void OnLoadPaintPictureFinished(const LoadPaintPictureFinishedArgs& args);
  void OnDetailViewBtnClick(const DetailViewBtnClickArgs& args);
  void OnStoryPicClick(const StoryPicClickArgs& args);
  void OnClickRetryBtn(const ClickRetryBtnArgs& args);

  void StoreClick(const PictureItemClickArgs& args);
  // The loading window over the other screens, then the request to start the picture.
  void EnterLoadingView(const std::string& picName, bool isWatchedVideo);
  // The loading window over the other screens, without a start request (a repaint request starts the picture).
  void ShowLoadingView(const std::string& picName);
  void EnterDetailView(const PictureItemClickArgs& args);
  void EnterLockedPicture(const std::string& picName);
  void WatchVideoToEnterPicture(const std::string& picName);
  // The main window, or the story book's detail window when the stored click came from it.
  void ShowPreviousScreen();
  void ExitPaintView();
  void DeletePicture(const std::string& picName);
  void RepaintPicture(const std::string& picName);
  void SharePicture(const std::string& picName, bool useChatWaterMark);
  void ShareVideo(const std::string& picName);
  void RemoveWatermark(const std::string& picName);
  void ConfirmDelete(const DetailViewBtnClickArgs& args);
  void ConfirmRestart(const DetailViewBtnClickArgs& args);
  void SendButtonAnalytics(const DetailViewBtnClickArgs& args) const;

  std::optional<PictureItemClickArgs> m_pictureItemClickArgs;
  // The last start this controller asked for: a retry after a failed load asks again with the same video flag.
  std::string m_lastEnteredPic;
  bool m_lastEnteredWithVideo = false;
  bool m_isFinishLikeDataLoad = false;
  bool m_isUsePaintViewConfig = false;
  // Callbacks that may come after this controller is gone (a video's end, a message box's button) hold it weakly.
  std::shared_ptr<UILogicController*> m_alive = std::make_shared<UILogicController*>(this);
  std::vector<engine::ScopedConnection> m_connections;
};
