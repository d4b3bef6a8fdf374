/*
 * Runs the painting screen around the canvas: colour strip, tool bar, progress, hint and bucket
 * tools, banner room, notice and minimap. OnInitEnd builds the lasting parts, OnBeforeShow loads
 * the picture's progress and resets the visit, and OnAfterShow picks the finished or unfinished
 * layout before subscribing. From then on the paint events drive the widgets until OnBeforeHide
 * unsubscribes. Both ways out, the back button and the finished picture, go through __Exit, which
 * m_leaving lets run once per visit.
 */
#include "paint_ui/windows/Panel_PaintView.h"

#include "ads_analytics/LV_AdMgr.h"
#include "app_shell/JudgementClass.h"
#include "content/catalogue/DataHelper.h"
#include "content/configuration/ServerConfigHelper.h"
#include "engine/core/instantiate.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "framework/GamePrefs.h"
#include "framework/hubs/GameResponse.h"
#include "framework/hubs/UIAction.h"
#include "framework/hubs/UIBridge.h"
#include "paint/model/IPaintRuntimeData.h"
#include "paint/session/LV_DrawMgr.h"
#include "paint_ui/strip/BlockPanel.h"
#include "paint_ui/toolbar/PaintToolbar.h"
#include "paint_ui/tools/PaintViewTool.h"
#include "paint_ui/widgets/ProgressValue.h"
#include "paint_ui/windows/PaintScreenShared.h"
#include "paint_ui/windows/Panel_PaintMinMap.h"
#include "ui/UIManager.h"

namespace {

// Accepts null, so callers can pass Get() of a template handle directly and a missing part is
// skipped.
template <class C>
void SetActiveOf(C* c, bool on) {
  if (c) c->sceneObject()->SetActive(on);
}

}  // namespace

void Panel_PaintView::OnInitProperty(UIWindowProperty& property) {
  property.windowType = UIWindowType::Normal;
  property.bgMaskMode = UIWindowBgMaskMode::None;
}

void Panel_PaintView::OnInitEnd() {
  LV_AWindow::OnInitEnd();
  if (BlockPanel* strip = blockPanel.Get()) strip->Init();
  // The order matters: the strip is initialised before its height is read, and the bottom panel is
  // fitted to the strip before its own height is recorded below as the base for later adjustments.
  __RecalculateBottomPanelSize();
  if (engine::RectTransform* notice = rect_notice.Get()) m_originPosY_notice = notice->anchored_position().y;
  if (engine::RectTransform* bottom = rect_bottomPanel.Get()) m_originHeight_bottomPanel = bottom->size().y;
  m_offsetY_bottomPanel = 0.f;
  __CreatePaintToolBar();
  // The tools keep these callbacks, so they hold a handle and not a bare pointer: once the window
  // is gone the handle yields null and the call does nothing.
  engine::Handle<Panel_PaintView> self(this);
  auto bind = [self](void (Panel_PaintView::*handler)()) {
    return [self, handler] {
      if (Panel_PaintView* w = self.Get()) (w->*handler)();
    };
  };
  if (GetHintTool* hint = getHintTool.Get()) {
    hint->Init();
    hint->btnHandler = bind(&Panel_PaintView::__OnTipGetButtonClicked);
    hint->timeEndHandler = bind(&Panel_PaintView::__OnTipsGetTimeOut);
  }
  if (GetBucketTool* bucket = getBucketTool.Get()) {
    bucket->Init();
    bucket->btnHandler = bind(&Panel_PaintView::__OnBucketButtonClicked);
    bucket->timeEndHandler = bind(&Panel_PaintView::__OnBucketTimeOut);
  }
}

void Panel_PaintView::__CreatePaintToolBar() {
  PaintToolbar* tmpl = paintToolbarTemplate.Get();
  engine::RectTransform* root = rect_paintToolBarRoot.Get();
  if (!tmpl || !root) {
    LOG_WARNING("Panel_PaintView: the template has no tool bar or no place for it; the screen has no tools");
    return;
  }
  // The template itself stays hidden and serves only as the source of the copy, which is switched
  // on explicitly. If this method returns early, m_paintToolBar stays null, and its users check
  // for that.
  tmpl->sceneObject()->SetActive(false);
  PaintToolbar* bar = engine::Instantiate(tmpl, root->transform());
  if (!bar) return;
  bar->sceneObject()->SetName("PaintToolbar");
  bar->sceneObject()->SetActive(true);
  m_paintToolBar = engine::Handle<PaintToolbar>(bar);
  engine::Handle<Panel_PaintView> self(this);
  auto bind = [self](void (Panel_PaintView::*handler)()) {
    return [self, handler] {
      if (Panel_PaintView* w = self.Get()) (w->*handler)();
    };
  };
  bar->m_onSettingButtonClicked = bind(&Panel_PaintView::__OnSettingButtonClicked);
  bar->m_onMusicButtonClicked = bind(&Panel_PaintView::__OnMusicButtonClicked);
  bar->m_onTextureButtonClicked = bind(&Panel_PaintView::__OnTextureButtonClicked);
  bar->m_onTipsButtonClicked = bind(&Panel_PaintView::__OnTipsButtonClicked);
  bar->m_onZoomButtonClicked = bind(&Panel_PaintView::__OnZoomButtonClicked);
}

void Panel_PaintView::__RecalculateBottomPanelSize() {
  BlockPanel* strip = blockPanel.Get();
  auto* stripRect = strip ? strip->sceneObject()->GetComponent<engine::RectTransform>() : nullptr;
  engine::RectTransform* bottom = rect_bottomPanel.Get();
  if (stripRect && bottom)
    bottom->set_size_with_current_anchors(engine::Axis::Vertical, stripRect->size().y + paint_screen::kStripMargin);
}

void Panel_PaintView::__AdjustBottomPanel() {
  // Computed from the recorded base and not from the current height, so repeated calls do not add
  // up. With a base of 300 and no offset the panel is 300 high without a banner, and 300 plus
  // kBannerRoom with one, however often this runs.
  if (engine::RectTransform* bottom = rect_bottomPanel.Get())
    bottom->set_size_with_current_anchors(
        engine::Axis::Vertical,
        m_originHeight_bottomPanel + m_offsetY_bottomPanel + (m_isShownAdBanner ? paint_screen::kBannerRoom : 0.f));
}

float Panel_PaintView::bottomPanelHeight() const {
  const engine::RectTransform* bottom = rect_bottomPanel.Get();
  return bottom ? bottom->size().y : 0.f;
}

void Panel_PaintView::ShowProgress(float progress) {
  if (ProgressValue* widget = paintProgress.Get()) widget->SetFinishPercent(progress);
}

void Panel_PaintView::OnBeforeShow(const LV_WindowParamPtr& showData) {
  LV_AWindow::OnBeforeShow(showData);
  if (!showData) return;
  // The window can be shown again after an exit; without this reset the back button and the finish
  // would both be ignored on the next visit.
  m_leaving = false;
  const std::string* pic = showData->Get<std::string>(LV_WindowParam::KeyPicName);
  m_picName = pic ? *pic : std::string();
  // The like prompt speaks of the picture being left; nothing else names it.
  UIAction::_gamePic = m_picName;
  // Also stops a notice timer left from the previous visit, which could otherwise close a notice
  // of this one.
  __HideNotice();
  const auto* runtime = showData->Get<std::shared_ptr<const IPaintRuntimeData>>(LV_WindowParam::KeyRuntimeData);
  const std::shared_ptr<const IPaintRuntimeData> data = runtime ? *runtime : nullptr;
  if (!data) LOG_WARNING("Panel_PaintView: shown without the picture's progress; the strip stays empty");
  // Without runtime data the bar starts at 0 instead of keeping the previous picture's value.
  ShowProgress(data ? data->CalculateTotalPaintProgress() : 0.f);
  if (BlockPanel* strip = blockPanel.Get()) strip->InitData(paint_screen::StripGroups(data));
  if (PaintToolbar* bar = m_paintToolBar.Get()) bar->Init();
  m_isCanShowAdBanner = true;
  // Recorded before __AdjustBottomPanel, which reads it to decide on the banner room. If no banner
  // is ready yet, __OnAdBannerChanged can still add one during the visit.
  m_isShownAdBanner = LV_AdMgr::CanShowBannerAD();
  LV_AdMgr::ShowOrHideBannerAD(m_isShownAdBanner);
  __AdjustBottomPanel();
  // The count of used buckets outlives the visit through GamePrefs, while the armed state does
  // not: each visit starts with the bucket unarmed.
  m_useBucketCount = GamePrefs::GetInt(kUseBucketCountKey, 0);
  m_isCanUseBucket = false;
  if (GetHintTool* hint = getHintTool.Get()) hint->Hide(false);
  if (GetBucketTool* bucket = getBucketTool.Get()) bucket->Hide(false);
}

void Panel_PaintView::OnAfterShow(const LV_WindowParamPtr& showData) {
  LV_AWindow::OnAfterShow(showData);
  DataHelper::RecordPictureEnterCount(m_picName);
  BlockPanel* strip = blockPanel.Get();
  if (DataHelper::IsPictureHasFinished(m_picName)) {
    // A finished picture has nothing left to paint, so the strip and the tools go away and the
    // notice stays up; the time of 0 has no effect because the notice is not timed.
    __ShowNotice(kNoticeCompleted, false, 0.f);
    if (strip) strip->Hide();
    SetActiveOf(rect_paintToolBarRoot.Get(), false);
  } else {
    if (strip) {
      strip->SelectFirstItem();
      strip->Show();
    }
    SetActiveOf(rect_paintToolBarRoot.Get(), true);
  }
  // Needed on every show, because __OnPreFinishAllPaint hides the button and the same window may
  // be reused.
  SetActiveOf(btn_back.Get(), true);
  m_popVideoDurationTime = ServerConfigHelper::GetHintToolDuration();
  // Comes last, so that events find the strip, the tools and the picture name already set for this
  // visit.
  Subscribe();
}

void Panel_PaintView::Subscribe() {
  // Dropping the old connections first keeps a repeated call from handling each event twice.
  Unsubscribe();
  using Paint = GameResponse::Paint;
  // The lambdas here capture the bare window pointer. That relies on Unsubscribe running in both
  // OnBeforeHide and OnDestroyWindow, so no connection may be stored outside m_connections.
  m_connections.push_back(Paint::onPaintRoom.Connect([this](const std::shared_ptr<PaintRoomArgs>& a) {
    if (a) __OnPaintRoom(*a);
  }));
  m_connections.push_back(Paint::onFinishRoomGroup.Connect([this](const std::shared_ptr<FinishRoomGroupArgs>& a) {
    if (a) __OnFinishRoomGroup(a->groupID);
  }));
  m_connections.push_back(Paint::onPreFinishAllPaint.Connect([this](const auto&) { __OnPreFinishAllPaint(); }));
  // An event without arguments still ends the visit, under the name of the picture being shown.
  m_connections.push_back(Paint::onFinishAllPaint.Connect(
      [this](const std::shared_ptr<FinishAllPaintArgs>& a) { __OnFinishAllPaint(a ? a->picNameID : m_picName); }));
  m_connections.push_back(Paint::onTriggerPaintBucket.Connect([this](const std::shared_ptr<TriggerPaintBucketArgs>& a) {
    if (a) __OnTriggerPaintBucket(*a);
  }));
  m_connections.push_back(Paint::onADAwardHintShow.Connect([this](const std::shared_ptr<ADAwardHintShowArgs>& a) {
    if (a) __OnADAwardHintShow(a->awardCount, a->shouldKeepStay);
  }));
  m_connections.push_back(Paint::onMinimapStateChanged.Connect(
      [this](const std::shared_ptr<MinimapStateChangedArgs>& a) { OnMinimapStateChanged(a); }));
  // The reset-view button's event is heard but asks nothing of this screen: its zoom tool is always there.
  m_connections.push_back(Paint::onNeedShowOrHideResetViewButton.Connect([](const auto&) {}));
  m_connections.push_back(
      UIBridge::onSettingValueChanged.Connect([this](const std::shared_ptr<SettingValueChangedArgs>& a) {
        if (a) __OnSettingValueChanged(static_cast<int>(a->settingType));
      }));
  // The ad listeners are keyed by the window pointer and are not scoped connections, so clearing
  // m_connections does not remove them; m_adListening records that they need explicit removal.
  LV_AdMgr::AddVideoStateChangedListener(this, [this](bool can) { __OnVideoChanged(can); });
  LV_AdMgr::AddBannerADChangedListener(this, [this](bool can) { __OnAdBannerChanged(can); });
  m_adListening = true;
  if (PaintToolbar* bar = m_paintToolBar.Get()) bar->RegisterEvent();
}

void Panel_PaintView::Unsubscribe() {
  m_connections.clear();
  if (m_adListening) {
    LV_AdMgr::RemoveVideoStateChangedListener(this);
    LV_AdMgr::RemoveBannerADChangedListener(this);
    m_adListening = false;
  }
  // Outside the flag check, so it also runs when nothing was registered, as in the call that opens
  // Subscribe on a first show. RemoveEvent has to tolerate that.
  if (PaintToolbar* bar = m_paintToolBar.Get()) bar->RemoveEvent();
}

void Panel_PaintView::OnBeforeHide(const LV_WindowParamPtr& hideData) {
  LV_AWindow::OnBeforeHide(hideData);
  // Done before the hide and not after it, so paint and ad events no longer reach a window that is
  // on its way out.
  Unsubscribe();
  m_isBucketOffered = false;
  if (GetHintTool* hint = getHintTool.Get()) hint->Hide(false);
  if (GetBucketTool* bucket = getBucketTool.Get()) bucket->Hide(false);
}

void Panel_PaintView::OnAfterHide(const LV_WindowParamPtr& hideData) {
  LV_AWindow::OnAfterHide(hideData);
  __CloseAdTimer();
  // Null does two things: it closes the minimap window and clears lastMiniMapStatus, so a
  // thumbnail switch in the next visit cannot bring back this picture's minimap.
  ShowOrHideMinimap(nullptr);
  LV_AdMgr::ShowOrHideBannerAD(false);
}

void Panel_PaintView::OnDestroyWindow() {
  // Covers a window destroyed without being hidden first; after a normal hide the connections are
  // already gone and the flag skips the ad listeners.
  Unsubscribe();
  if (m_noticeTimer.is_active()) m_noticeTimer.kill();
  __CloseAdTimer();
  LV_AWindow::OnDestroyWindow();
}

void Panel_PaintView::OnClickButton(engine::SceneObject* button) {
  if (button && btn_back.Get() && button == btn_back->sceneObject()) __OnBackBtnClick();
}

void Panel_PaintView::OnAndroidBackDown() {
  // During the finish sequence the back button is hidden, and the key does no more than the button could.
  LV_BtnScale* back = btn_back.Get();
  // __OnPreFinishAllPaint hides the button, which thereby disables the key too. With no back
  // button in the template the key does nothing.
  if (back && back->sceneObject()->ActiveSelf()) __OnBackBtnClick();
}

// Painting -----------------------------------------------------------------------------------------------------

void Panel_PaintView::__OnPaintRoom(const PaintRoomArgs& args) {
  // A successful room clears the notice, refills its group's strip item and restarts the countdown
  // of the tool on offer. The hint comes first: the bucket's timer is restarted only when no hint
  // is shown. The progress further down is updated whatever the result was.
  if (args.result == PaintResultType::Success) {
    __HideNotice();
    if (BlockPanel* strip = blockPanel.Get()) strip->RefreshItemFillAmount(args.groupID);
    GetHintTool* hint = getHintTool.Get();
    GetBucketTool* bucket = getBucketTool.Get();
    if (hint && hint->isShown()) hint->StartTimer();
    else if (bucket && bucket->isShown()) bucket->StartTimer();
    // Only a painted room uses the bucket: a tap that painted nothing leaves it armed, as the engine's mode is.
    if (m_isCanUseBucket) {
      // Saved at once, so the count survives the app being closed mid-picture. With 3 stored and
      // the bucket armed, the next painted room stores 4 and disarms it; the room after that
      // leaves the count at 4.
      ++m_useBucketCount;
      GamePrefs::SetInt(kUseBucketCountKey, m_useBucketCount);
      m_isCanUseBucket = false;
    }
  }
  // The event's own data is preferred, with the draw manager's current data as the fallback. If
  // neither exists, the bar keeps its last value.
  const std::shared_ptr<const IPaintRuntimeData> runtime = args.runtimeData;
  if (runtime) {
    ShowProgress(runtime->CalculateTotalPaintProgress());
  } else if (LV_DrawMgr* draw = LV_DrawMgr::InstanceNotAutoCreate()) {
    if (const auto current = draw->GetCurrentRuntimeData()) ShowProgress(current->CalculateTotalPaintProgress());
  }
}

void Panel_PaintView::__OnFinishRoomGroup(int groupID) {
  paint_screen::PlayColourFinishFeedback();
  engine::Handle<Panel_PaintView> self(this);
  // The switch to another colour waits in a callback for the strip to finish with this item. The
  // handle covers a window that is destroyed before then.
  paint_screen::FinishStripItem(blockPanel.Get(), groupID, [self] {
    if (Panel_PaintView* w = self.Get()) w->__SwitchToNextBlock();
  });
}

void Panel_PaintView::__SwitchToNextBlock() {
  BlockPanel* strip = blockPanel.Get();
  if (!strip) return;
  // Read at the moment of switching, so a change in the settings window applies from the next
  // finished group. With the setting off no colour stays selected and the player picks one.
  if (JudgementClass::GetAutoSwitchStatus()) strip->SelectNextItem();
  else strip->UnSelectCurItem();
}

// From here until the finish the player must not leave by the back button, as that would exit with
// the ClickBack reason and the like prompt in the middle of the finish sequence.
void Panel_PaintView::__OnPreFinishAllPaint() { SetActiveOf(btn_back.Get(), false); }

void Panel_PaintView::__OnFinishAllPaint(const std::string& picNameID) {
  auto bag = std::make_shared<LV_WindowParam>();
  bag->Set(LV_WindowParam::KeyPicName, picNameID);
  // The finish window is opened before this one hides and gets the picture through the parameter
  // bag. Without a UI manager that step is skipped, but the exit below still happens.
  if (UIManager* manager = UIManager::InstanceNotAutoCreate()) manager->ShowWindow("Panel_PaintFinish", true, bag);
  __Exit(false);
}

// Leaving ------------------------------------------------------------------------------------------------------

void Panel_PaintView::__OnBackBtnClick() {
  // __Exit has the same check, but a second tap would by then have run the like prompt again.
  if (m_leaving) return;
  paint_screen::CheckIsShowLikeWindow(m_picName);
  __Exit(true);
}

// The before event, the hide (no exit animation, so the hide hooks run at once), the after event; once.
void Panel_PaintView::__Exit(bool isClickBack) {
  if (m_leaving) return;
  // Set before the events are raised, so a listener that leads back here returns at once and does
  // not exit a second time.
  m_leaving = true;
  PaintViewExitArgs args;
  args.exitReason = isClickBack ? PaintViewExitArgs::ExitReason::ClickBack : PaintViewExitArgs::ExitReason::PaintFinish;
  // The prepared arguments are copied into each event, so the before and after listeners see the
  // same exit reason.
  RaiseEvent(UIBridge::onBeforePaintViewExit, [&](PaintViewExitArgs& a) { a = args; });
  Hide(false);
  RaiseEvent(UIBridge::onAfterPaintViewExit, [&](PaintViewExitArgs& a) { a = args; });
}

// Banner, settings, minimap --------------------------------------------------------------------------------------

void Panel_PaintView::__OnAdBannerChanged(bool available) {
  // A banner once shown stays until the window hides: the bottom area never shrinks under the player's thumb.
  if (m_isShownAdBanner || !m_isCanShowAdBanner || !available) return;
  LV_AdMgr::ShowOrHideBannerAD(true);
  // Has to be set before the adjustment, which would otherwise compute the height without the
  // banner room.
  m_isShownAdBanner = true;
  __AdjustBottomPanel();
}

void Panel_PaintView::__OnSettingValueChanged(int settingType) {
  using Type = SettingValueChangedArgs::SettingType;
  if (settingType == static_cast<int>(Type::thumbnail)) {
    // Replays the last state under the new switch value without waiting for the next minimap
    // event. A player who zoomed in with the thumbnail off sees it as soon as the switch is turned
    // on.
    ShowOrHideMinimap(lastMiniMapStatus);
    return;
  }
  if (settingType != static_cast<int>(Type::hideFinishedColorBlock)) return;
  if (BlockPanel* strip = blockPanel.Get()) {
    // The set of visible items changes first and the current one is centred afterwards, since
    // items that appear or vanish can shift its place in the strip.
    strip->RefreshItemActive();
    strip->AdjustCurItemToMiddle(false);
  }
}

void Panel_PaintView::OnMinimapStateChanged(const std::shared_ptr<MinimapStateChangedArgs>& args) {
  ShowOrHideMinimap(args);
}

void Panel_PaintView::ShowOrHideMinimap(const std::shared_ptr<MinimapStateChangedArgs>& args) {
  // Remembered even while the switch is off, because __OnSettingValueChanged needs it when the
  // switch is turned on later.
  lastMiniMapStatus = args;
  if (args && JudgementClass::GetMiniMapSwitch()) Panel_PaintMinMap::OnMinimapStateChanged(args);
  else Panel_PaintMinMap::HideView();
}

void Panel_PaintView::ForceCheckState() { static_cast<void>(LV_AdMgr::CheckVideoStateNow()); }

// Notice -------------------------------------------------------------------------------------------------------

bool Panel_PaintView::isNoticeShown() const {
  const engine::RectTransform* notice = rect_notice.Get();
  return notice && notice->sceneObject()->ActiveSelf();
}

std::string Panel_PaintView::noticeText() const {
  const engine::Text* label = lb_notice.Get();
  return label ? label->text() : std::string();
}

void Panel_PaintView::__HideNotice() {
  if (m_noticeTimer.is_active()) m_noticeTimer.kill();
  m_noticeTimer = engine::Tween{};
  SetActiveOf(rect_notice.Get(), false);
}

void Panel_PaintView::__ShowNotice(const std::string& text, bool timed, float time) {
  // An empty text changes nothing: a notice already on screen stays, and so does its timer.
  if (text.empty()) return;
  paint_screen::ShowNoticeText(rect_notice.Get(), lb_notice.Get(), text);
  if (!timed || !rect_notice.Get()) return;
  // The timer of an earlier notice would cut the new one short: if a 2 second notice is replaced
  // after 1.5 seconds, the old timer would hide the new text 0.5 seconds later.
  if (m_noticeTimer.is_active()) m_noticeTimer.kill();
  engine::Handle<Panel_PaintView> self(this);
  m_noticeTimer = engine::TweenManager::delayed_call(time, [self] {
    if (Panel_PaintView* w = self.Get()) w->__HideNotice();
  });
}
