/*
 * Declares the window laid over the picture while it is being painted, with its widget handles,
 * its hook overrides and the private handlers that react to painting, coins, video state and tool
 * clicks. Widgets are held as engine handles and not as owning pointers, so nothing here manages
 * their lifetime. State that outside code may read goes through small const accessors, and the
 * fields behind them stay private, except for the public widget handles. Subscriptions are
 * gathered in one vector and running tweens are kept as members, so both can be reached again
 * after the call that started them.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/canvas/image.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/text.h"
#include "engine/core/handle.h"
#include "engine/core/scene_object.h"
#include "engine/core/scoped_connection.h"
#include "engine/tween/tween.h"
#include "paint_ui/windows/PaintScreenShared.h"
#include "ui/LV_AWindow.h"
#include "ui/widgets/LV_BtnScale.h"
#include "ui/widgets/LV_CustomProgressBar.h"

// The handles and the reference parameters below need only these names. A source file that calls
// into one of the types has to include its header itself.
class BlockPanel;
class HintTool_Third;
class GetHintTool_Third;
class IPaintRuntimeData;
struct PaintRoomArgs;

// The live paint screen: everything drawn over the paint engine's picture view. The colour strip, the hint and
// bucket buttons with their counters, the timed hint offer, the progress, the notice bubble, the coin label and
// the back and reset-view buttons. It decides what the tools' clicks mean and leaves by the two exit events.
class Panel_PaintView_Third : public LV_AWindow {
 public:
  static constexpr const char* kUseBucketCountKey = "UseBucketCountKey";
  static constexpr const char* kNoticeBucket = "Tap a cell to use bucket.";
  static constexpr const char* kNoticeCompleted = "Completed!";
  static constexpr float kReminderDelay = 20.f;
  // This and the next three measures are aliases of the paint_screen constants. A layout change
  // belongs there, because a number typed here would part this window from other users of the same
  // constants.
  static constexpr float kBannerRoom = paint_screen::kBannerRoom;
  static constexpr float kNoticeMargin = paint_screen::kNoticeMargin;
  static constexpr float kNoticeMinWidth = paint_screen::kNoticeMinWidth;
  static constexpr float kStripMargin = paint_screen::kStripMargin;

  engine::Handle<BlockPanel> blockPanel;
  engine::Handle<engine::RectTransform> rect_bottomPanel;
  // The hint button and the bucket button share one type, so a change to that type reaches both.
  // The timed hint offer has a separate type.
  engine::Handle<HintTool_Third> hintTool;
  engine::Handle<HintTool_Third> bucketTool;
  engine::Handle<GetHintTool_Third> getHintTool;
  engine::Handle<engine::Text> hintNum_text;
  engine::Handle<engine::SceneObject> hintAdItem;
  engine::Handle<engine::SceneObject> bucketNumItem;
  engine::Handle<engine::Text> bucketNum_text;
  engine::Handle<engine::SceneObject> bucketGoldItem;
  engine::Handle<engine::Text> m_coinText;
  engine::Handle<engine::Image> m_flowTipIcon;
  engine::Handle<engine::Image> m_TopTipIcon;
  engine::Handle<engine::Image> m_flowTipIconCopy;
  engine::Handle<engine::RectTransform> rect_notice;
  engine::Handle<engine::Text> lb_notice;
  engine::Handle<LV_CustomProgressBar> finishProgress;
  engine::Handle<engine::Image> m_progress;
  engine::Handle<engine::Text> m_progressText;
  engine::Handle<LV_BtnScale> btn_back;
  engine::Handle<LV_BtnScale> btn_resetLocate;

  void RefreshHintState();
  void RefreshBucketState();
  void CalProgress();
  void SendUseHelpMsg(int groupId);
  void SendGetUseHelpMsg(int count);
  void OnWatchFlowTipVideoEnd(bool success);
  void ForceCheckState();

  // Returns a reference to the member, not a copy. A caller that keeps the name beyond the
  // window's life, or across a change of picture, has to copy it.
  const std::string& picName() const { return m_picName; }
  bool isCanUseBucket() const { return m_isCanUseBucket; }
  int useBucketCount() const { return m_useBucketCount; }
  int awardTipCount() const { return awardTipCount_; }
  bool isShownAdBanner() const { return m_isShownAdBanner; }
  // Derived from the tween itself and not from a separate flag, so it turns false as soon as the
  // tween is no longer active.
  bool isReminderWaiting() const { return m_reminder.is_active(); }
  bool isNoticeShown() const;
  // "{0}%" of a progress: the whole percent toward zero, at most 100.
  static std::string PercentText(float progress);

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
  void Subscribe();
  void Unsubscribe();
  void __RecalculateBottomPanelSize();
  void __OnPaintRoom(const PaintRoomArgs& args);
  void __OnFinishRoomGroup(int groupID);
  void __FinishBlockItem(int groupID);
  void __SwitchToNextBlock();
  void __OnPreFinishAllPaint();
  void __OnFinishAllPaint(const std::string& picNameID);
  void __OnADAwardHintShow(int awardCount, bool shouldKeepStay);
  void __OnCoinChanged(int count);
  void __OnVideoChanged(bool canWatch);
  void __OnAdBannerChanged(bool canShow);
  void __OnSettingValueChanged(int settingType);
  void __OnBackBtnClick();
  void __OnZoomButtonClicked();
  void __OnTipsButtonClickedByCoin();
  void __OnBucketButtonClickedByCoin();
  void __OnBucketButtonClickedByCoin2();
  void __OnTipGetButtonClicked();
  void __OnTipsGetTimeOut();
  void __CheckIsShowLikeWindow();
  void __Exit(bool isClickBack);
  void __ShowNotice(const std::string& text, bool timed, float time);
  void __HideNotice();
  void __Disarm();
  bool __IsCanUseHint() const;
  void __RestartReminder();
  void __StopReminder();
  void SetBottomHeight(float height);

  std::string m_picName;
  bool m_isCanUseBucket = false;
  int m_useBucketCount = 0;
  int awardTipCount_ = 0;
  bool m_isCanShowAdBanner = false;
  // Kept apart from the flag above, and only this one has an accessor: outside code learns whether
  // the banner is shown, not whether it could be.
  bool m_isShownAdBanner = false;
  float m_originHeight_bottomPanel = 0.f;
  float m_offsetY_bottomPanel = 0.f;
  bool m_leaving = false;
  engine::Tween m_noticeTimer;
  engine::Tween m_reminder;
  engine::Tween m_flight;
  // Members are destroyed in reverse order of declaration, so these connections go before the
  // tweens and the picture name above them. Keep state that a listener may touch above this
  // vector.
  std::vector<engine::ScopedConnection> m_connections;
  // A plain flag ends nothing when it is destroyed, unlike the scoped connections above, so the
  // listening it records has to be ended explicitly.
  bool m_adListening = false;
};
