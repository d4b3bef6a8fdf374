/*
 * Declares a paint window made of overridden show, hide and click hooks, with private handlers for
 * painting, advert, tool bar and offer events. The parts of the screen are reached through engine
 * handles, and public getters expose the window's state to other code. Signal connections, the
 * notice tween and the advert routine are kept as members, so they can be ended from here instead
 * of running on unattended. A new window starts with nothing offered, armed or awarded, with an
 * advert assumed to be needed and with a pop video time of 10 seconds.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "content/catalogue/PaintToolbarEnum.h"
#include "engine/canvas/image.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/text.h"
#include "engine/core/handle.h"
#include "engine/core/routine.h"
#include "engine/core/scoped_connection.h"
#include "engine/tween/tween.h"
#include "ui/LV_AWindow.h"
#include "ui/widgets/LV_BtnScale.h"

// Names are enough here, because the handles, pointers and references below do not need the full
// types. Code that calls into one of these types has to include its header.
class BlockPanel;
class GetBucketTool;
class GetHintTool;
class PaintToolbar;
class PaintViewTool;
class ProgressValue;
struct MinimapStateChangedArgs;
struct PaintRoomArgs;
struct TriggerPaintBucketArgs;

// The older paint screen: the strip, a tool bar built from the configuration, the percentage ring, the notice
// bubble and two offer tabs that slide in from the left (rewarded hints, the timed paint bucket). It takes the live
// screen's bag and leaves by the same two exit events, so the flow can open it in the live screen's place.
class Panel_PaintView : public LV_AWindow {
 public:
  using PaintToolbarEnum = paint_toolbar::PaintToolbarEnum;
  static constexpr const char* kUseBucketCountKey = "UseBucketCountKey";
  static constexpr const char* kRemindWatchAdKey = "IsRemindWatchAd";
  static constexpr const char* kNoticeCompleted = "Completed!";
  static constexpr const char* kNoticeAdNotReady = "The Ad is not ready.";
  static constexpr const char* kNoticeBucket = "Tap a cell to use bucket.";
  static constexpr float kNoticeSeconds = 10.f;
  // One minute, held as a double like the seconds parameter of BucketVideoGuard; the notice and
  // animation times beside it are floats.
  static constexpr double kBucketVideoGuardSeconds = 60.0;
  static constexpr float kBucketTipAnimationDelay = 1.f;

  // Get() on these handles can give null when the object is not set or already gone, so test the
  // pointer at each use instead of keeping it.
  engine::Handle<GetHintTool> getHintTool;
  engine::Handle<GetBucketTool> getBucketTool;
  engine::Handle<engine::RectTransform> rect_bottomPanel;
  engine::Handle<engine::RectTransform> rect_paintToolBarRoot;
  engine::Handle<PaintToolbar> paintToolbarTemplate;
  engine::Handle<BlockPanel> blockPanel;
  engine::Handle<LV_BtnScale> btn_back;
  engine::Handle<engine::RectTransform> rect_notice;
  engine::Handle<engine::Text> lb_notice;
  engine::Handle<ProgressValue> paintProgress;

  void SendUseHelpMsg(int groupId);
  void SendGetUseHelpMsg(int count);
  void OnMinimapStateChanged(const std::shared_ptr<MinimapStateChangedArgs>& args);
  void ShowOrHideMinimap(const std::shared_ptr<MinimapStateChangedArgs>& args);
  void ForceCheckState();

  // Returns a reference to the member, so its text changes when the window is given another
  // picture. Copy it to keep the name.
  const std::string& picName() const { return m_picName; }
  // A raw pointer out of the handle: null while there is no tool bar, and not to be stored by the
  // caller.
  PaintToolbar* paintToolbar() const { return m_paintToolBar.Get(); }
  bool isCanUseBucket() const { return m_isCanUseBucket; }
  bool isNeedWatchAd() const { return m_isNeedWatchAd; }
  bool isBucketVideoGuardArmed() const { return m_adFlag; }
  int useBucketCount() const { return m_useBucketCount; }
  int awardTipCount() const { return m_awardTipCount; }
  float popVideoDurationTime() const { return m_popVideoDurationTime; }
  bool isShownAdBanner() const { return m_isShownAdBanner; }
  bool isNoticeShown() const;
  std::string noticeText() const;
  float bottomPanelHeight() const;

 protected:
  void OnInitProperty(UIWindowProperty& property) override;
  void OnInitEnd() override;
  void OnBeforeShow(const LV_WindowParamPtr& showData) override;
  void OnAfterShow(const LV_WindowParamPtr& showData) override;
  void OnBeforeHide(const LV_WindowParamPtr& hideData) override;
  void OnAfterHide(const LV_WindowParamPtr& hideData) override;
  void OnClickButton(engine::SceneObject* button) override;
  void OnAndroidBackDown() override;
  void OnDestroyWindow() override;

 private:
  // A free routine that takes a handle instead of this, so after a wait it can find out that the
  // window is gone. It is a friend because the advert flag and the handlers it may need are
  // private.
  friend engine::Routine BucketVideoGuard(engine::Handle<Panel_PaintView> window, double seconds);

  void Subscribe();
  void Unsubscribe();
  void __RecalculateBottomPanelSize();
  void __AdjustBottomPanel();
  void __CreatePaintToolBar();
  void ShowProgress(float progress);
  void __OnPaintRoom(const PaintRoomArgs& args);
  void __OnFinishRoomGroup(int groupID);
  void __SwitchToNextBlock();
  void __OnPreFinishAllPaint();
  void __OnFinishAllPaint(const std::string& picNameID);
  void __OnADAwardHintShow(int awardCount, bool shouldKeepStay);
  void __OnTriggerPaintBucket(const TriggerPaintBucketArgs& args);
  void __OnVideoChanged(bool canWatchVideo);
  void __OnAdBannerChanged(bool available);
  // Takes a plain int, so the header needs no knowledge of the enum behind the setting.
  void __OnSettingValueChanged(int settingType);
  void __OnBackBtnClick();
  void __Exit(bool isClickBack);
  void __ShowNotice(const std::string& text, bool timed, float time);
  void __HideNotice();

  // Tool bar.
  void __OnSettingButtonClicked();
  void __OnMusicButtonClicked();
  void __OnTextureButtonClicked();
  void __OnTipsButtonClicked();
  void __OnZoomButtonClicked();
  void __StartPaintToolCountDown(PaintToolbarEnum type, float seconds);
  void __StartPaintToolCountDown();
  void __ClearPaintToolCountDown();

  // Offers.
  void ShowOffer(PaintViewTool* tool, float duration, bool startCountdown);
  void HideOffer(PaintViewTool* tool);
  void __OnTipGetButtonClicked();
  void __OnTipsGetTimeOut();
  void __OnBucketButtonClicked();
  void __OnPaintToolClick();
  void __OnFirstUseBucket();
  void __OnUseBucket();
  void __OnBucketVideoResult(bool success);
  void __OnBucketTimeOut();
  void __SendPaintRoomToolCloseMsg(bool use);
  void __OpenAdTimer();
  void __CloseAdTimer();
  void __OnAdTimerEnd();

  std::string m_picName;
  engine::Handle<PaintToolbar> m_paintToolBar;
  bool m_isCanShowAdBanner = false;
  bool m_isShownAdBanner = false;
  float m_offsetY_bottomPanel = 0.f;
  float m_originHeight_bottomPanel = 0.f;
  float m_originPosY_notice = 0.f;
  // Kept so that a running notice timer can be killed; a dropped handle would leave no way to stop
  // it.
  engine::Tween m_noticeTimer;
  bool m_isNeedWatchAd = true;
  // The bucket tab is out and unanswered (not clicked, not timed out).
  bool m_isBucketOffered = false;
  engine::RoutineHandle m_adTimer;
  bool m_adFlag = false;
  // Counts bucket videos: an answer to an older one (given up by the guard) arms nothing.
  int m_bucketVideoId = 0;
  int m_useBucketCount = 0;
  bool m_isCanUseBucket = false;
  int m_awardTipCount = 0;
  float m_popVideoDurationTime = 10.f;
  PaintToolbarEnum m_curToolType = PaintToolbarEnum::none;
  float m_toolDurationTime = 0.f;
  // Null until a minimap state has been stored, so test it before reading.
  std::shared_ptr<MinimapStateChangedArgs> lastMiniMapStatus;
  // Each element holds one signal connection and ends it when destroyed, so clearing the vector
  // disconnects them together.
  std::vector<engine::ScopedConnection> m_connections;
  bool m_adListening = false;
  bool m_leaving = false;
};
