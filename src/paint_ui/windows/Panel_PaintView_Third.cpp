/*
 * Runs a paint screen from show to exit. Showing fills the strip, the counters and the finish bar
 * from the window's bag, and only then are the game events connected; from there on, those events
 * drive the progress, the counters, the offer and the finish until hiding disconnects them. A hint
 * is paid for with an owned hint, a token or a video, whereas the bucket is armed first and
 * charged after the next successful paint. Both ways out meet in __Exit, which runs once per show.
 * Callbacks that may come late hold a handle to the window, not a plain pointer.
 */
#include "paint_ui/windows/Panel_PaintView_Third.h"

#include <algorithm>
#include <cmath>

#include "ads_analytics/EventMgr.h"
#include "ads_analytics/LV_AdMgr.h"
#include "ads_analytics/UniqueEventMgr.h"
#include "app_shell/JudgementClass.h"
#include "content/agents/LV_PlayerConfigAgent.h"
#include "content/catalogue/DataHelper.h"
#include "content/catalogue/DataManager.h"
#include "engine/canvas/canvas.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/tween/tween_shortcuts.h"
#include "framework/GamePrefs.h"
#include "framework/StaticConfig.h"
#include "framework/hubs/GameResponse.h"
#include "framework/hubs/UIAction.h"
#include "framework/hubs/UIBridge.h"
#include "framework/hubs/UIEventAction.h"
#include "paint/model/IPaintRuntimeData.h"
#include "paint/session/LV_DrawMgr.h"
#include "paint_ui/strip/BlockPanel.h"
#include "paint_ui/tools/HintTool_Third.h"
#include "paint_ui/tools/PaintViewTool_Third.h"
#include "paint_ui/windows/PaintScreenShared.h"
#include "storage/LV_PlayerSaveConfig.h"
#include "ui/UIManager.h"
#include "ui/shared/NoticeHelper.h"

namespace {

// Null when there is no data manager, so callers test the result. They ask again at each use
// instead of keeping the pointer.
LV_PlayerConfigAgent* Agent() {
  DataManager* data = DataManager::InstanceNotAutoCreate();
  return data ? data->playerDataProxy() : nullptr;
}

void SetActive(engine::SceneObject* o, bool on) {
  if (o) o->SetActive(on);
}

// Switches the scene object that carries the component, not the component itself, and ignores
// null, so optional parts of the screen need no test at the call.
template <class C>
void SetActiveOf(C* c, bool on) {
  if (c) c->sceneObject()->SetActive(on);
}

void SetPaintMode(LV_DrawMgr::PaintMode mode) {
  if (LV_DrawMgr* draw = LV_DrawMgr::InstanceNotAutoCreate()) draw->SetPaintMode(mode);
}

}  // namespace

std::string Panel_PaintView_Third::PercentText(float progress) {
  // Cuts off the fraction instead of rounding, so an unfinished picture does not read as done:
  // 0.999 gives 99.9, then 99%, and 100% needs a progress of 1. Values outside the range are
  // clamped first, so -0.2 gives 0% and 1.3 gives 100%.
  const float scaled = std::trunc(std::clamp(progress, 0.f, 1.f) * 100.f);
  return std::to_string(std::min(100, static_cast<int>(scaled))) + "%";
}

void Panel_PaintView_Third::OnInitProperty(UIWindowProperty& property) {
  property.windowType = UIWindowType::Normal;
  property.bgMaskMode = UIWindowBgMaskMode::None;
}

void Panel_PaintView_Third::OnInitEnd() {
  LV_AWindow::OnInitEnd();
  if (BlockPanel* strip = blockPanel.Get()) strip->Init();
  __RecalculateBottomPanelSize();
  // Read after the panel has been fitted to the strip, so the base height already includes the
  // strip and its margin. Later heights are worked out from this base, not from the current size.
  if (engine::RectTransform* bottom = rect_bottomPanel.Get()) m_originHeight_bottomPanel = bottom->size().y;
  if (auto* canvas = sceneObject()->GetComponent<engine::Canvas>()) static_cast<void>(OpeniPhoneX(canvas));
  m_offsetY_bottomPanel = 0.f;
  engine::Handle<Panel_PaintView_Third> self(this);
  // Wraps a handler so that a click does nothing once the window is gone or while it is locked.
  // The tools keep these callbacks, which is why they capture a handle instead of this.
  auto bind = [self](void (Panel_PaintView_Third::*handler)()) {
    return [self, handler] {
      if (Panel_PaintView_Third* w = self.Get(); w && !w->IsLock()) (w->*handler)();
    };
  };
  if (HintTool_Third* hint = hintTool.Get()) {
    hint->Init();
    hint->btnHandler = bind(&Panel_PaintView_Third::__OnTipsButtonClickedByCoin);
  }
  if (HintTool_Third* bucket = bucketTool.Get()) {
    bucket->Init();
    bucket->btnHandler = bind(&Panel_PaintView_Third::__OnBucketButtonClickedByCoin);
  }
  if (GetHintTool_Third* offer = getHintTool.Get()) {
    offer->Init();
    offer->btnHandler = bind(&Panel_PaintView_Third::__OnTipGetButtonClicked);
    offer->timeEndHandler = bind(&Panel_PaintView_Third::__OnTipsGetTimeOut);
  }
  // The copy is seen only during the flight that OnWatchFlowTipVideoEnd starts.
  SetActiveOf(m_flowTipIconCopy.Get(), false);
}

void Panel_PaintView_Third::__RecalculateBottomPanelSize() {
  BlockPanel* strip = blockPanel.Get();
  auto* stripRect = strip ? strip->sceneObject()->GetComponent<engine::RectTransform>() : nullptr;
  if (stripRect) SetBottomHeight(stripRect->size().y + kStripMargin);
}

void Panel_PaintView_Third::SetBottomHeight(float height) {
  if (engine::RectTransform* bottom = rect_bottomPanel.Get())
    bottom->set_size_with_current_anchors(engine::Axis::Vertical, height);
}

void Panel_PaintView_Third::OnBeforeShow(const LV_WindowParamPtr& showData) {
  LV_AWindow::OnBeforeShow(showData);
  // Reset before the early return below, so a window that is shown again can leave again even when
  // it comes without a bag.
  m_leaving = false;
  if (!showData) return;
  // Get gives a pointer to the stored value, null when the key is missing. A missing name becomes
  // an empty one, so the previous picture's name does not linger.
  const std::string* pic = showData->Get<std::string>(LV_WindowParam::KeyPicName);
  m_picName = pic ? *pic : std::string();
  // The like prompt speaks of the picture being left; nothing else names it.
  UIAction::_gamePic = m_picName;
  __HideNotice();
  const auto* runtime = showData->Get<std::shared_ptr<const IPaintRuntimeData>>(LV_WindowParam::KeyRuntimeData);
  // Two things can be absent: the entry in the bag, or the progress object inside it. Both end up
  // as a null data, which is logged and passed on to StripGroups.
  const std::shared_ptr<const IPaintRuntimeData> data = runtime ? *runtime : nullptr;
  if (!data) LOG_WARNING("Panel_PaintView_Third: shown without the picture's progress; the strip stays empty");
  if (data)
    if (LV_CustomProgressBar* bar = finishProgress.Get()) bar->SetProgress(data->CalculateTotalPaintProgress());
  if (BlockPanel* strip = blockPanel.Get()) strip->InitData(paint_screen::StripGroups(data));
  m_isCanShowAdBanner = true;
  // Asked once and reused, so the banner, the flag and the panel height agree even if the answer
  // changes in the meantime.
  const bool shown = LV_AdMgr::CanShowBannerAD();
  LV_AdMgr::ShowOrHideBannerAD(shown);
  m_isShownAdBanner = shown;
  // Built from the base height, so showing the window again does not stack banner room. With a
  // base of 300, no offset and a room of 100, the first and the second show both give 400.
  SetBottomHeight(m_originHeight_bottomPanel + m_offsetY_bottomPanel + (shown ? kBannerRoom : 0.f));
  if (engine::Text* coin = m_coinText.Get()) coin->set_text(std::to_string(DataHelper::GetAdToken()));
  RefreshBucketState();
  RefreshHintState();
  // The number of bucket fills carries on from the saved value, 0 when none is stored;
  // __OnPaintRoom adds to it and saves it.
  m_useBucketCount = GamePrefs::GetInt(kUseBucketCountKey, 0);
  m_isCanUseBucket = false;
  if (GetHintTool_Third* offer = getHintTool.Get()) offer->Hide(false);
}

void Panel_PaintView_Third::OnAfterShow(const LV_WindowParamPtr& showData) {
  LV_AWindow::OnAfterShow(showData);
  DataHelper::RecordPictureEnterCount(m_picName);
  BlockPanel* strip = blockPanel.Get();
  if (DataHelper::IsPictureHasFinished(m_picName)) {
    // A finished picture keeps this notice without a timer, and the strip is hidden because there
    // is nothing left to choose.
    __ShowNotice(kNoticeCompleted, false, 0.f);
    if (strip) strip->Hide();
  } else if (strip) {
    strip->SelectFirstItem();
    strip->Show();
  }
  SetActiveOf(btn_back.Get(), true);
  SetActiveOf(btn_resetLocate.Get(), false);
  Subscribe();
  // Nothing has been painted since the events were connected, so the fill and the label are set by
  // hand here; otherwise they would keep old values until the next paint.
  CalProgress();
}

void Panel_PaintView_Third::Subscribe() {
  // Starts clean, so a second show does not connect the handlers twice; a doubled paint handler
  // would handle each paint two times. The lambdas below hold a plain this, so the connections
  // must be dropped before the window is destroyed.
  Unsubscribe();
  using Paint = GameResponse::Paint;
  using Data = GameResponse::Data;
  m_connections.push_back(Paint::onPaintRoom.Connect([this](const std::shared_ptr<PaintRoomArgs>& a) {
    if (a) __OnPaintRoom(*a);
  }));
  // A second connection to the same signal: this one also runs when the argument is null, since
  // CalProgress asks the draw manager and not the event.
  m_connections.push_back(Paint::onPaintRoom.Connect([this](const auto&) { CalProgress(); }));
  m_connections.push_back(Paint::onFinishRoomGroup.Connect([this](const std::shared_ptr<FinishRoomGroupArgs>& a) {
    if (a) __OnFinishRoomGroup(a->groupID);
  }));
  m_connections.push_back(Paint::onPreFinishAllPaint.Connect([this](const auto&) { __OnPreFinishAllPaint(); }));
  // Without arguments the window falls back on the picture it was shown with, so the finish window
  // still gets a name.
  m_connections.push_back(Paint::onFinishAllPaint.Connect(
      [this](const std::shared_ptr<FinishAllPaintArgs>& a) { __OnFinishAllPaint(a ? a->picNameID : m_picName); }));
  m_connections.push_back(Paint::onADAwardHintShow.Connect([this](const std::shared_ptr<ADAwardHintShowArgs>& a) {
    if (a) __OnADAwardHintShow(a->awardCount, a->shouldKeepStay);
  }));
  m_connections.push_back(Paint::onNeedShowOrHideResetViewButton.Connect(
      [this](const NeedShowOrHideResetViewButtonArgs& a) { SetActiveOf(btn_resetLocate.Get(), a.isShow); }));
  // The counters are redrawn from these three signals. The code that spends hints, buckets or
  // tokens does not touch the labels itself.
  m_connections.push_back(Data::onHintCountChanged.Connect([this](const auto&) { RefreshHintState(); }));
  m_connections.push_back(Data::onBucketCountChanged.Connect([this](int) { RefreshBucketState(); }));
  m_connections.push_back(Data::onAdTokenChanged.Connect([this](int count) { __OnCoinChanged(count); }));
  m_connections.push_back(
      UIBridge::onSettingValueChanged.Connect([this](const std::shared_ptr<SettingValueChangedArgs>& a) {
        if (a) __OnSettingValueChanged(static_cast<int>(a->settingType));
      }));
  // Advert listeners are registered under this pointer and are not part of m_connections, so
  // clearing the vector does not remove them; the flag below records that they need removing.
  LV_AdMgr::AddVideoStateChangedListener(this, [this](bool can) { __OnVideoChanged(can); });
  LV_AdMgr::AddBannerADChangedListener(this, [this](bool can) { __OnAdBannerChanged(can); });
  m_adListening = true;
}

void Panel_PaintView_Third::Unsubscribe() {
  m_connections.clear();
  // Unsubscribe is called before subscribing, before hiding and on destruction, so the flag makes
  // sure the listeners are taken off only when they were added.
  if (m_adListening) {
    LV_AdMgr::RemoveVideoStateChangedListener(this);
    LV_AdMgr::RemoveBannerADChangedListener(this);
    m_adListening = false;
  }
}

void Panel_PaintView_Third::OnBeforeHide(const LV_WindowParamPtr& hideData) {
  LV_AWindow::OnBeforeHide(hideData);
  // Done before the window hides, so a paint or advert event during the hide no longer reaches it,
  // and the reminder does not start an animation on a hidden hint button.
  Unsubscribe();
  __StopReminder();
}

void Panel_PaintView_Third::OnAfterHide(const LV_WindowParamPtr& hideData) {
  LV_AWindow::OnAfterHide(hideData);
  LV_AdMgr::ShowOrHideBannerAD(false);
  // Clearing the flag lets a later show, or a later banner change, bring the banner back.
  m_isShownAdBanner = false;
  if (HintTool_Third* hint = hintTool.Get()) {
    hint->KillTipAnimation();
    hint->StopTipAnimation();
  }
  if (GetHintTool_Third* offer = getHintTool.Get()) offer->Hide(false);
}

void Panel_PaintView_Third::OnDestroyWindow() {
  // Repeats the clean-up of OnBeforeHide for a window destroyed without being hidden, and also
  // ends the notice timer and the icon flight. The base class comes last, while the members are
  // still in use above.
  Unsubscribe();
  if (m_noticeTimer.is_active()) m_noticeTimer.kill();
  if (m_flight.is_active()) m_flight.kill();
  __StopReminder();
  LV_AWindow::OnDestroyWindow();
}

void Panel_PaintView_Third::OnClickButton(engine::SceneObject* button) {
  if (!button) return;
  if (btn_back.Get() && button == btn_back->sceneObject()) __OnBackBtnClick();
  else if (btn_resetLocate.Get() && button == btn_resetLocate->sceneObject()) __OnZoomButtonClicked();
}

void Panel_PaintView_Third::OnAndroidBackDown() {
  // During the finish sequence the back button is hidden, and the key does no more than the button could.
  LV_BtnScale* back = btn_back.Get();
  if (back && back->sceneObject()->ActiveSelf()) __OnBackBtnClick();
}

// Counters -----------------------------------------------------------------------------------------------------

void Panel_PaintView_Third::RefreshHintState() {
  // Either the number or the advert item is visible, not both: 3 shows the label with 3, while 0
  // hides the label and shows the advert item. The label's text is left alone at 0, as nobody sees
  // it.
  const int hints = DataHelper::GetAwardHintCount();
  SetActive(hintAdItem.Get(), hints <= 0);
  SetActiveOf(hintNum_text.Get(), hints > 0);
  if (hints > 0)
    if (engine::Text* label = hintNum_text.Get()) label->set_text(std::to_string(hints));
}

void Panel_PaintView_Third::RefreshBucketState() {
  // The same switch as for hints, with the gold item standing in when no bucket is owned.
  const int buckets = DataHelper::GetBucketCount();
  SetActive(bucketNumItem.Get(), buckets > 0);
  SetActive(bucketGoldItem.Get(), buckets <= 0);
  if (buckets > 0)
    if (engine::Text* label = bucketNum_text.Get()) label->set_text(std::to_string(buckets));
}

void Panel_PaintView_Third::__OnCoinChanged(int count) {
  if (engine::Text* coin = m_coinText.Get()) coin->set_text(std::to_string(count));
  // Armed stays armed while the player can still pay for it, with a bucket or with enough tokens.
  if (m_isCanUseBucket && DataHelper::GetBucketCount() <= 0 && count < StaticConfig::bucketCoin) {
    m_isCanUseBucket = false;
    SetPaintMode(LV_DrawMgr::PaintMode::Normal);
    __HideNotice();
  }
}

// Progress -----------------------------------------------------------------------------------------------------

void Panel_PaintView_Third::CalProgress() {
  LV_DrawMgr* draw = LV_DrawMgr::InstanceNotAutoCreate();
  const auto runtime = draw ? draw->GetCurrentRuntimeData() : nullptr;
  // No draw manager or no current picture counts as 0, shown as 0%. The fill takes the exact value
  // and the label the cut one: 0.456 fills 0.456 and reads 45%.
  const float progress = runtime ? runtime->CalculateTotalPaintProgress() : 0.f;
  if (engine::Image* fill = m_progress.Get()) fill->set_fill_amount(progress);
  if (engine::Text* label = m_progressText.Get()) label->set_text(PercentText(progress));
}

// Paint events -------------------------------------------------------------------------------------------------

void Panel_PaintView_Third::__OnPaintRoom(const PaintRoomArgs& args) {
  // A failed paint skips this block, so it charges nothing and leaves the notice up, but the
  // finish bar below is still updated.
  if (args.result == PaintResultType::Success) {
    __HideNotice();
    if (BlockPanel* strip = blockPanel.Get()) strip->RefreshItemFillAmount(args.groupID);
    // Each success puts the reminder off by the full delay, so it fires only after a pause in
    // painting.
    __RestartReminder();
    // An offer shown with shouldKeepStay has no countdown yet; this first success after it appears
    // is what starts one.
    if (GetHintTool_Third* offer = getHintTool.Get(); offer && offer->isShown()) offer->StartTimer();
    if (m_isCanUseBucket) {
      ++m_useBucketCount;
      GamePrefs::SetInt(kUseBucketCountKey, m_useBucketCount);
      // Disarmed before paying. Paying can lower the token balance, and if that brings
      // __OnCoinChanged in at once, it must not find the tool still armed and take its own disarm
      // path.
      m_isCanUseBucket = false;
      __OnBucketButtonClickedByCoin2();
    }
    if (UniqueEventMgr* unique = UniqueEventMgr::InstanceNotAutoCreate()) unique->Send_PaintBlockEvent();
  }
  if (args.runtimeData)
    if (LV_CustomProgressBar* bar = finishProgress.Get())
      bar->SetProgress(args.runtimeData->CalculateTotalPaintProgress());
}

// Charges for a fill that has already happened. An owned bucket goes first: with 2 buckets and 25
// tokens, 1 bucket is left and the tokens stay. With no bucket and a price of 20, the 25 tokens
// become 5. The agent's accessors read without an argument and write with one.
void Panel_PaintView_Third::__OnBucketButtonClickedByCoin2() {
  EventMgr::SendPropUse(m_picName, "ylt");
  if (LV_PlayerConfigAgent* agent = Agent()) {
    if (agent->BucketCount() > 0) {
      agent->BucketCount(agent->BucketCount() - 1);
    } else if (agent->AdToken() >= StaticConfig::bucketCoin) {
      // Only a full price is taken: a balance under it was never enough to arm, and it never goes below 0.
      agent->AdToken(agent->AdToken() - StaticConfig::bucketCoin);
    } else {
      LOG_WARNING("Panel_PaintView_Third: a bucket fill with neither a bucket nor its price; nothing charged");
    }
  }
  DataHelper::AddAttribute(PlayerAttribute::propUsedNum);
}

void Panel_PaintView_Third::__OnFinishRoomGroup(int groupID) {
  paint_screen::PlayColourFinishFeedback();
  __FinishBlockItem(groupID);
}

void Panel_PaintView_Third::__FinishBlockItem(int groupID) {
  engine::Handle<Panel_PaintView_Third> self(this);
  // The switch to the next block is handed over as a callback, so it runs when FinishStripItem
  // calls it; the handle covers a window that is gone by then.
  paint_screen::FinishStripItem(blockPanel.Get(), groupID, [self] {
    if (Panel_PaintView_Third* w = self.Get()) w->__SwitchToNextBlock();
  });
}

void Panel_PaintView_Third::__SwitchToNextBlock() {
  BlockPanel* strip = blockPanel.Get();
  if (!strip) return;
  // The player's setting decides whether the next block is picked or none at all; with none
  // selected, the hint button has no group to work on and returns early.
  if (JudgementClass::GetAutoSwitchStatus()) strip->SelectNextItem();
  else strip->UnSelectCurItem();
}

// Hiding the button also blocks the Android back key, which checks whether it is active.
// OnAfterShow turns it on again.
void Panel_PaintView_Third::__OnPreFinishAllPaint() { SetActiveOf(btn_back.Get(), false); }

void Panel_PaintView_Third::__OnFinishAllPaint(const std::string& picNameID) {
  LOG_INFO("所有涂色已经完成");
  DataHelper::AddAttribute(PlayerAttribute::finishedPicNum);
  auto bag = std::make_shared<LV_WindowParam>();
  bag->Set(LV_WindowParam::KeyPicName, picNameID);
  // The finish window is requested while this one is still up, and __Exit follows with the finish
  // reason.
  if (UIManager* manager = UIManager::InstanceNotAutoCreate()) manager->ShowWindow("Panel_PaintFinish", true, bag);
  __Exit(false);
}

// Leaving ------------------------------------------------------------------------------------------------------

void Panel_PaintView_Third::__OnBackBtnClick() {
  // Belongs to leaving by the back button; the finish path goes straight to __Exit and skips the
  // like prompt.
  __CheckIsShowLikeWindow();
  __Exit(true);
}

void Panel_PaintView_Third::__CheckIsShowLikeWindow() { paint_screen::CheckIsShowLikeWindow(m_picName); }

// The before event, the hide (no exit animation, so the hide hooks run at once), the after event; once.
void Panel_PaintView_Third::__Exit(bool isClickBack) {
  // A back press and the end of painting can both arrive here, and the second does nothing, so the
  // exit events are not raised twice. OnBeforeShow clears the flag.
  if (m_leaving) return;
  m_leaving = true;
  PaintViewExitArgs args;
  args.exitReason = isClickBack ? PaintViewExitArgs::ExitReason::ClickBack : PaintViewExitArgs::ExitReason::PaintFinish;
  RaiseEvent(UIBridge::onBeforePaintViewExit, [&](PaintViewExitArgs& a) { a = args; });
  Hide(false);
  RaiseEvent(UIBridge::onAfterPaintViewExit, [&](PaintViewExitArgs& a) { a = args; });
}

void Panel_PaintView_Third::__OnZoomButtonClicked() {
  RaiseEvent(UIAction::onClickResetEvent);
  EventMgr::SendLocationClick(m_picName);
}

// Hint ---------------------------------------------------------------------------------------------------------

void Panel_PaintView_Third::__OnTipsButtonClickedByCoin() {
  BlockPanel* strip = blockPanel.Get();
  BlockItem* sel = strip ? strip->curSelItem() : nullptr;
  if (!sel || sel->groupId() == 0) return;
  // Copied now, because the selection may have changed by the time a video ends. The ways to pay
  // are tried in order: an owned hint, one token, then a video, and if none is there a notice.
  const int groupId = sel->groupId();
  if (HintTool_Third* hint = hintTool.Get()) hint->StopTipAnimation();
  if (DataHelper::GetAwardHintCount() > 0) {
    SendUseHelpMsg(groupId);
    return;
  }
  LV_PlayerConfigAgent* agent = Agent();
  if (agent && agent->AdToken() > 0) {
    agent->AdToken(agent->AdToken() - 1);
    bool shown = false;
    // Listens just for this one call: shown is read right after SendUseHelpMsg, so the hint has to
    // be raised within it. With 5 tokens the balance goes to 4, and back to 5 if no hint came. The
    // lambda refers to a local variable, so the connection must not outlive this block.
    auto seen = GameResponse::Paint::onPaintHint.Connect([&](const auto&) { shown = true; });
    SendUseHelpMsg(groupId);
    // No room to show: the token bought nothing, so it goes back.
    if (!shown)
      if (LV_PlayerConfigAgent* again = Agent()) again->AdToken(again->AdToken() + 1);
    return;
  }
  if (LV_AdMgr::CanWatchVideoAD()) {
    engine::Handle<Panel_PaintView_Third> self(this);
    LV_AdMgr::WatchVideoAD([self, groupId](bool success) {
      // A video that fails or is broken off gives no hint, and the group is the one selected at
      // the click.
      if (Panel_PaintView_Third* w = self.Get(); w && success) w->SendUseHelpMsg(groupId);
    });
    return;
  }
  NoticeHelper::ShowAdNotReady();
}

void Panel_PaintView_Third::SendUseHelpMsg(int groupId) {
  DataHelper::AddAttribute(PlayerAttribute::propUsedNum);
  RaiseEvent(UIAction::onClickHelpGame, [&](ClickHelpGameArgs& a) { a.groupId = groupId; });
  EventMgr::SendPropUse(m_picName, "fdj");
}

bool Panel_PaintView_Third::__IsCanUseHint() const {
  return DataHelper::GetAwardHintCount() > 0 || LV_AdMgr::CanWatchVideoADQuiet();
}

void Panel_PaintView_Third::__StopReminder() {
  if (m_reminder.is_active()) m_reminder.kill();
  m_reminder = engine::Tween{};
}

void Panel_PaintView_Third::__RestartReminder() {
  __StopReminder();
  engine::Handle<Panel_PaintView_Third> self(this);
  // One reminder runs at a time, since the old one is killed above. Whether a hint is possible is
  // asked when the delay ends, not now, because the stock and the videos may change while it runs.
  m_reminder = engine::TweenManager::delayed_call(kReminderDelay, [self] {
    Panel_PaintView_Third* w = self.Get();
    if (!w) return;
    w->m_reminder = engine::Tween{};
    if (w->__IsCanUseHint())
      if (HintTool_Third* hint = w->hintTool.Get()) hint->PlayTipAnimation();
  });
}

// Bucket -------------------------------------------------------------------------------------------------------

void Panel_PaintView_Third::__Disarm() {
  // The cancel path for an armed bucket. Nothing has to be given back, since the charge is made in
  // __OnPaintRoom after a successful paint.
  RaiseEvent(UIEventAction::onPaintRoomToolClose,
             [](PaintRoomToolCloseArgs& a) { a.closeReason = PaintRoomToolCloseArgs::PaintToolCloseReason::UnUse; });
  m_isCanUseBucket = false;
  SetPaintMode(LV_DrawMgr::PaintMode::Normal);
  __HideNotice();
}

void Panel_PaintView_Third::__OnBucketButtonClickedByCoin() {
  // The button is a toggle: the first click arms, and a second click before painting cancels.
  if (m_isCanUseBucket) {
    __Disarm();
    return;
  }
  // Neither a bucket nor the full price: the tool stays unarmed and listeners are told it closed
  // unused. With a price of 20, a balance of 19 ends here and 20 goes on.
  if (DataHelper::GetBucketCount() <= 0 && DataHelper::GetAdToken() < StaticConfig::bucketCoin) {
    RaiseEvent(UIEventAction::onPaintRoomToolClose,
               [](PaintRoomToolCloseArgs& a) { a.closeReason = PaintRoomToolCloseArgs::PaintToolCloseReason::UnUse; });
    return;
  }
  __ShowNotice(kNoticeBucket, false, 0.f);
  RaiseEvent(UIEventAction::onPaintRoomToolClose,
             [](PaintRoomToolCloseArgs& a) { a.closeReason = PaintRoomToolCloseArgs::PaintToolCloseReason::Use; });
  // Arming costs nothing yet; the next successful paint clears this flag and pays.
  m_isCanUseBucket = true;
}

// Hint offer ---------------------------------------------------------------------------------------------------

void Panel_PaintView_Third::__OnADAwardHintShow(int awardCount, bool shouldKeepStay) {
  GetHintTool_Third* offer = getHintTool.Get();
  if (!offer) return;
  // Remembered for the click, which passes it on as the award; a timeout sets it back to 0.
  awardTipCount_ = awardCount;
  offer->ResetTimer();
  offer->SetTimer(StaticConfig::HintTipCD);
  engine::Handle<GetHintTool_Third> tool(offer);
  offer->Show([tool, shouldKeepStay] {
    GetHintTool_Third* t = tool.Get();
    if (!t) return;
    t->PlayLoopAnimation();
    // With shouldKeepStay the offer waits without a countdown until __OnPaintRoom starts the timer
    // at the next successful paint.
    if (!shouldKeepStay) t->StartTimer();
  });
}

void Panel_PaintView_Third::__OnTipGetButtonClicked() {
  EventMgr::SendVideoTrigger("hintTip", 9);
  SendGetUseHelpMsg(awardTipCount_);
  if (GetHintTool_Third* offer = getHintTool.Get()) offer->Hide(true);
}

void Panel_PaintView_Third::SendGetUseHelpMsg(int count) {
  // Taking an offer ends the run of ignored ones: after two timeouts the count is 2, a click makes
  // it 0, and the next timeout reports 1.
  UIEventAction::PopVideoUnuseCount = 0;
  engine::Handle<Panel_PaintView_Third> self(this);
  RaiseEvent(UIEventAction::onPopVideoClick, [&](PopVideoClickArgs& a) {
    a.count = count;
    a.onPlayVideo = [self](bool success) {
      if (Panel_PaintView_Third* w = self.Get()) w->OnWatchFlowTipVideoEnd(success);
    };
  });
}

void Panel_PaintView_Third::__OnTipsGetTimeOut() {
  awardTipCount_ = 0;
  // The counter is shared through UIEventAction and not held by the window, so the run of ignored
  // offers carries over from one show to the next.
  ++UIEventAction::PopVideoUnuseCount;
  const int count = UIEventAction::PopVideoUnuseCount;
  RaiseEvent(UIEventAction::onPopVideoTimerEnd, [&](PopVideoTimerEndArgs& a) { a.unUseCount = count; });
  if (GetHintTool_Third* offer = getHintTool.Get()) offer->Hide(true);
}

void Panel_PaintView_Third::__OnVideoChanged(bool canWatch) {
  // Only the loss of the video matters here; when one is available again, the offer is not brought
  // back.
  if (canWatch) return;
  if (GetHintTool_Third* offer = getHintTool.Get(); offer && offer->isShown()) {
    // The countdown is closed before hiding and __OnTipsGetTimeOut is not called, so an offer
    // withdrawn for lack of a video does not count as ignored.
    offer->CloseTimer();
    offer->Hide(true);
  }
}

void Panel_PaintView_Third::OnWatchFlowTipVideoEnd(bool success) {
  // Plays the icon's flight and nothing else; no hint count is changed here.
  if (!success) return;
  engine::Image* copy = m_flowTipIconCopy.Get();
  engine::Image* from = m_flowTipIcon.Get();
  engine::Image* to = m_TopTipIcon.Get();
  if (!copy || !from || !to) return;
  // A flight still under way is stopped first, as two sets of tweens would pull the same icon in
  // different directions.
  if (m_flight.is_active()) m_flight.kill();
  engine::tweens::kill(copy->transform());
  engine::tweens::kill(copy);
  // The previous flight left the copy at the target and faded out, so its place, visibility and
  // alpha are all set back before it starts.
  copy->transform()->SetPosition(from->transform()->position());
  copy->sceneObject()->SetActive(true);
  engine::Color c = copy->color();
  c.a = 1.f;
  copy->set_color(c);
  m_flight = engine::TweenManager::sequence();
  // Appended steps run one after the other: one second of moving, then one second of fading, two
  // in all. The target position is read once, at the start.
  m_flight.append(engine::tweens::move(copy->transform(), to->transform()->position(), 1.f));
  m_flight.append(engine::tweens::fade(copy, 0.f, 1.f));
  engine::Handle<engine::Image> icon(copy);
  m_flight.on_complete([icon] {
    if (engine::Image* i = icon.Get()) i->sceneObject()->SetActive(false);
  });
}

void Panel_PaintView_Third::ForceCheckState() { static_cast<void>(LV_AdMgr::CheckVideoStateNow()); }

// Banner and settings ------------------------------------------------------------------------------------------

void Panel_PaintView_Third::__OnAdBannerChanged(bool canShow) {
  // A banner once shown stays until the window hides: the bottom area never shrinks under the player's thumb.
  if (m_isShownAdBanner || !m_isCanShowAdBanner || !canShow) return;
  LV_AdMgr::ShowOrHideBannerAD(true);
  m_isShownAdBanner = true;
  // The same sum as in OnBeforeShow with the banner room included, so both ways of showing the
  // banner end at the same height.
  SetBottomHeight(m_originHeight_bottomPanel + m_offsetY_bottomPanel + kBannerRoom);
}

void Panel_PaintView_Third::__OnSettingValueChanged(int settingType) {
  if (settingType != static_cast<int>(SettingValueChangedArgs::SettingType::hideFinishedColorBlock)) return;
  BlockPanel* strip = blockPanel.Get();
  if (!strip) return;
  // Items are shown or hidden first, because that changes the strip's layout; centring the current
  // item before it would aim at an outdated position.
  strip->RefreshItemActive();
  strip->AdjustCurItemToMiddle(false);
}

// Notice -------------------------------------------------------------------------------------------------------

bool Panel_PaintView_Third::isNoticeShown() const {
  const engine::RectTransform* notice = rect_notice.Get();
  return notice && notice->sceneObject()->ActiveSelf();
}

void Panel_PaintView_Third::__HideNotice() {
  // An old timer left running would hide the next notice too early. This also runs from the
  // timer's own callback, when the notice's time is up.
  if (m_noticeTimer.is_active()) m_noticeTimer.kill();
  m_noticeTimer = engine::Tween{};
  SetActiveOf(rect_notice.Get(), false);
}

void Panel_PaintView_Third::__ShowNotice(const std::string& text, bool timed, float time) {
  // Empty text is ignored, and a notice already on screen stays as it is.
  if (text.empty()) return;
  paint_screen::ShowNoticeText(rect_notice.Get(), lb_notice.Get(), text);
  if (!timed || !rect_notice.Get()) return;
  // The new timer replaces the old one: a 10 second notice at second 0 followed by another at
  // second 6 is hidden at 16, not at 10.
  if (m_noticeTimer.is_active()) m_noticeTimer.kill();
  engine::Handle<Panel_PaintView_Third> self(this);
  m_noticeTimer = engine::TweenManager::delayed_call(time, [self] {
    if (Panel_PaintView_Third* w = self.Get()) w->__HideNotice();
  });
}
