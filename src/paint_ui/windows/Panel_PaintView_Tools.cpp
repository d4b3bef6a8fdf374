// The legacy paint screen's tool-bar buttons and its two timed offers (rewarded hints, the paint bucket).
#include "ads_analytics/LV_AdMgr.h"
#include "content/catalogue/DataHelper.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "framework/GamePrefs.h"
#include "framework/hubs/GameResponse.h"
#include "framework/hubs/UIAction.h"
#include "framework/hubs/UIEventAction.h"
#include "paint_ui/strip/BlockItem.h"
#include "paint_ui/strip/BlockPanel.h"
#include "paint_ui/toolbar/PaintToolbar.h"
#include "paint_ui/tools/PaintViewTool.h"
#include "paint_ui/windows/Panel_BucketTip.h"
#include "paint_ui/windows/Panel_PaintView.h"
#include "paint_ui/windows/Panel_WatchAdToGetHint.h"
#include "ui/UIManager.h"

namespace {

// Returns null when there is no UIManager. Callers that need the window test the result; the tool
// bar buttons ignore it, so their click then does nothing.
LV_AWindow* Open(const char* className) {
  UIManager* manager = UIManager::InstanceNotAutoCreate();
  return manager ? manager->ShowWindow(className, true, nullptr) : nullptr;
}

}  // namespace

// The guard of a bucket video: a video that never answers gives the offer up after this much real time.
engine::Routine BucketVideoGuard(engine::Handle<Panel_PaintView> window, double seconds) {
  // The handle is held by value in the coroutine and resolved only after the wait, because the
  // window may have been destroyed in the meantime.
  co_yield engine::WaitRealSeconds{seconds};
  if (Panel_PaintView* w = window.Get()) w->__OnAdTimerEnd();
}

// Tool bar -----------------------------------------------------------------------------------------------------

void Panel_PaintView::__OnSettingButtonClicked() { Open("Panel_PaintSetting"); }
void Panel_PaintView::__OnMusicButtonClicked() { Open("LVWindow_SoundSelect"); }
void Panel_PaintView::__OnTextureButtonClicked() { Open("LV_DrawHighlightImg"); }
void Panel_PaintView::__OnZoomButtonClicked() { RaiseEvent(UIAction::onClickResetEvent); }

void Panel_PaintView::__OnTipsButtonClicked() {
  BlockPanel* strip = blockPanel.Get();
  BlockItem* selected = strip ? strip->curSelItem() : nullptr;
  // A group id of 0 counts as no selection, just like a missing strip or an empty one, and the
  // click is dropped without a notice.
  if (!selected || selected->groupId() == 0) return;
  const int groupId = selected->groupId();
  // The order of the tests matters: hints in stock are used before any video is considered. With 2
  // in stock the request goes out at once, even if no video is ready. With 0 a video must be
  // ready, and then the preference decides whether the reminder comes first.
  if (DataHelper::GetAwardHintCount() > 0) {
    SendUseHelpMsg(groupId);
    return;
  }
  if (!LV_AdMgr::CanWatchVideoAD()) {
    __ShowNotice(kNoticeAdNotReady, true, kNoticeSeconds);
    return;
  }
  // A preference that was never stored reads as true, so the reminder appears until it is turned
  // off.
  if (!GamePrefs::GetBool(kRemindWatchAdKey, true)) {
    SendUseHelpMsg(groupId);
    return;
  }
  // A dynamic_cast of null gives null, so the one test below covers both a window that did not
  // open and one of another class.
  auto* reminder = dynamic_cast<Panel_WatchAdToGetHint*>(Open("Panel_WatchAdToGetHint"));
  if (!reminder) {
    LOG_WARNING("Panel_PaintView: the video reminder did not open; no hint is asked for");
    return;
  }
  // The handler may run after this window is gone, so it holds a handle and not a bare pointer. It
  // also keeps the group id of the click: selecting another block while the reminder is open does
  // not change which group gets the hint.
  engine::Handle<Panel_PaintView> self(this);
  reminder->watchBtnHandler = [self, groupId] {
    if (Panel_PaintView* w = self.Get()) w->SendUseHelpMsg(groupId);
  };
}

void Panel_PaintView::SendUseHelpMsg(int groupId) {
  RaiseEvent(UIAction::onClickHelpGame, [&](ClickHelpGameArgs& a) { a.groupId = groupId; });
}

void Panel_PaintView::__StartPaintToolCountDown(PaintToolbarEnum type, float seconds) {
  if (PaintToolbar* bar = m_paintToolBar.Get()) bar->StartCountDown(type, seconds);
}

// Hands the noted tool and duration to the tool bar once. The clearing must come last, since it
// zeroes the very values being passed. A second call finds none and returns, until a tool is noted
// again.
void Panel_PaintView::__StartPaintToolCountDown() {
  if (m_curToolType == PaintToolbarEnum::none) return;
  __StartPaintToolCountDown(m_curToolType, m_toolDurationTime);
  __ClearPaintToolCountDown();
}

void Panel_PaintView::__ClearPaintToolCountDown() {
  m_toolDurationTime = 0.f;
  m_curToolType = PaintToolbarEnum::none;
}

// Offer tabs ---------------------------------------------------------------------------------------------------

// The tab leaves with its count-down stopped, so a time-out never follows the player's own answer.
void Panel_PaintView::HideOffer(PaintViewTool* tool) {
  // A tab that is absent or already hidden is left alone, so callers can hide an offer without
  // first asking whether it is up.
  if (!tool || !tool->isShown()) return;
  tool->CloseTimer();
  tool->Hide(true);
}

// Prepares the timer before the tab is shown, but starts it only from Show's callback, where the
// tab is looked up again because it may be gone by then. Without startCountdown the tab loops its
// animation and stays until something else hides it.
void Panel_PaintView::ShowOffer(PaintViewTool* tool, float duration, bool startCountdown) {
  if (!tool) return;
  tool->ResetTimer();
  tool->SetTimer(duration);
  engine::Handle<PaintViewTool> handle(tool);
  tool->Show([handle, startCountdown] {
    PaintViewTool* t = handle.Get();
    if (!t) return;
    t->PlayLoopAnimation();
    if (startCountdown) t->StartTimer();
  });
}

void Panel_PaintView::__OnADAwardHintShow(int awardCount, bool shouldKeepStay) {
  GetBucketTool* bucket = getBucketTool.Get();
  // The two offers exclude each other. While the bucket tab is up a hint offer is dropped here,
  // before its award count can overwrite the stored one.
  if (bucket && bucket->isShown()) return;
  m_awardTipCount = awardCount;
  ShowOffer(getHintTool.Get(), m_popVideoDurationTime, !shouldKeepStay);
}

void Panel_PaintView::__OnTipGetButtonClicked() {
  SendGetUseHelpMsg(m_awardTipCount);
  HideOffer(getHintTool.Get());
}

void Panel_PaintView::SendGetUseHelpMsg(int count) {
  // A click ends the run of unanswered offers. After two time-outs the count is 2; a click returns
  // it to 0, and the next time-out reports 1. The counter belongs to UIEventAction and not to this
  // window, so it outlives a visit.
  UIEventAction::PopVideoUnuseCount = 0;
  RaiseEvent(UIEventAction::onPopVideoClick, [&](PopVideoClickArgs& a) {
    a.count = count;
    a.onPlayVideo = nullptr;
  });
}

void Panel_PaintView::__OnTipsGetTimeOut() {
  m_awardTipCount = 0;
  ++UIEventAction::PopVideoUnuseCount;
  const int count = UIEventAction::PopVideoUnuseCount;
  RaiseEvent(UIEventAction::onPopVideoTimerEnd, [&](PopVideoTimerEndArgs& a) { a.unUseCount = count; });
  HideOffer(getHintTool.Get());
}

void Panel_PaintView::__OnTriggerPaintBucket(const TriggerPaintBucketArgs& args) {
  GetHintTool* hint = getHintTool.Get();
  if (hint && hint->isShown()) {
    // With the hint tab up the bucket offer is not shown, but it is still answered with UnUse,
    // because the paint engine makes no new offer until it hears back.
    __SendPaintRoomToolCloseMsg(false);
    return;
  }
  m_isNeedWatchAd = args.shouldShowAD;
  // The flag means that an answer is still owed for a tab on screen. Without a tab ShowOffer does
  // nothing, so the flag stays false.
  m_isBucketOffered = getBucketTool.Get() != nullptr;
  ShowOffer(getBucketTool.Get(), args.duration, !args.dontCountdown);
}

void Panel_PaintView::__OnBucketButtonClicked() {
  // Cleared before anything else: from here the click's own path sends the answer. Were it still
  // set, losing video availability during the tip or the video would send a second one, UnUse.
  m_isBucketOffered = false;
  __OnPaintToolClick();
  HideOffer(getBucketTool.Get());
}

void Panel_PaintView::__OnPaintToolClick() {
  LOG_INFO("__OnPaintToolClick");
  if (m_useBucketCount == 0) __OnFirstUseBucket();
  else __OnUseBucket();
}

void Panel_PaintView::__OnFirstUseBucket() {
  auto* tip = dynamic_cast<Panel_BucketTip*>(Open("Panel_BucketTip"));
  if (!tip) {
    LOG_WARNING("Panel_PaintView: the bucket tip did not open; the bucket is used without it");
    // The tip is only an explanation, so failing to open it must not swallow the click; the bucket
    // goes on as if the tip had been confirmed.
    __OnUseBucket();
    return;
  }
  engine::Handle<Panel_PaintView> self(this);
  tip->okBtnHandler = [self] {
    if (Panel_PaintView* w = self.Get()) w->__OnUseBucket();
  };
  tip->closeBtnHandler = nullptr;
  engine::Handle<Panel_BucketTip> tipHandle(tip);
  DelayDoAction(kBucketTipAnimationDelay, [tipHandle] {
    if (Panel_BucketTip* t = tipHandle.Get()) t->PlayAnimation();
  });
}

void Panel_PaintView::__OnUseBucket() {
  // A bucket that needs no video takes the same path as a watched one, so the notice, the close
  // message and the flag are handled in one place.
  if (!m_isNeedWatchAd) {
    __OnBucketVideoResult(true);
    return;
  }
  if (!LV_AdMgr::CanWatchVideoAD()) {
    __ShowNotice(kNoticeAdNotReady, true, kNoticeSeconds);
    __SendPaintRoomToolCloseMsg(false);
    return;
  }
  // The guard is opened and the id raised before the video is requested. An answer that came back
  // during the request itself would otherwise find m_adFlag false and be ignored.
  __OpenAdTimer();
  // The id tells videos apart where the flag cannot. If video 1 is given up and video 2 starts,
  // m_adFlag is true again, but a late answer from video 1 carries 1 against the current 2 and is
  // dropped.
  const int video = ++m_bucketVideoId;
  engine::Handle<Panel_PaintView> self(this);
  LV_AdMgr::WatchVideoAD([self, video](bool success) {
    Panel_PaintView* w = self.Get();
    if (!w) return;
    // The guard gave the offer up (close UnUse went out) or a newer video is running: this answer arms nothing.
    if (!w->m_adFlag || video != w->m_bucketVideoId) {
      LOG_INFO("Panel_PaintView: a bucket video answered after its offer was given up; ignored");
      return;
    }
    // The guard is closed before the result is handled, so it cannot send UnUse later for an offer
    // that has already been answered.
    w->__CloseAdTimer();
    w->__OnBucketVideoResult(success);
  });
}

void Panel_PaintView::__OnBucketVideoResult(bool success) {
  if (!success) {
    __ShowNotice(kNoticeAdNotReady, true, kNoticeSeconds);
    __SendPaintRoomToolCloseMsg(false);
    return;
  }
  __ShowNotice(kNoticeBucket, true, kNoticeSeconds);
  __SendPaintRoomToolCloseMsg(true);
  m_isCanUseBucket = true;
}

void Panel_PaintView::__OnBucketTimeOut() {
  m_isBucketOffered = false;
  __SendPaintRoomToolCloseMsg(false);
  HideOffer(getBucketTool.Get());
}

void Panel_PaintView::__SendPaintRoomToolCloseMsg(bool use) {
  using Reason = PaintRoomToolCloseArgs::PaintToolCloseReason;
  RaiseEvent(UIEventAction::onPaintRoomToolClose,
             [&](PaintRoomToolCloseArgs& a) { a.closeReason = use ? Reason::Use : Reason::UnUse; });
}

void Panel_PaintView::__OpenAdTimer() {
  // Closing first leaves at most one guard running. It also clears m_adFlag, so the flag has to be
  // set after this call.
  __CloseAdTimer();
  m_adFlag = true;
  m_adTimer = StartRoutine(BucketVideoGuard(engine::Handle<Panel_PaintView>(this), kBucketVideoGuardSeconds));
}

void Panel_PaintView::__CloseAdTimer() {
  if (m_adTimer) engine::StopRoutine(m_adTimer);
  m_adTimer = {};
  m_adFlag = false;
}

void Panel_PaintView::__OnAdTimerEnd() {
  // The handle is only dropped and not stopped, since the routine it names is the one making this
  // call and is about to end by itself.
  m_adTimer = {};
  if (!m_adFlag) return;
  m_adFlag = false;
  __SendPaintRoomToolCloseMsg(false);
}

void Panel_PaintView::__OnVideoChanged(bool canWatchVideo) {
  // Only the loss of video matters here. When videos become available again nothing is reopened; a
  // new offer has to arrive through its own event.
  if (canWatchVideo) return;
  HideOffer(getHintTool.Get());
  // The paint engine waits for an answer to its bucket offer before it offers again: a tab taken away tells it.
  if (m_isBucketOffered) {
    m_isBucketOffered = false;
    HideOffer(getBucketTool.Get());
    __SendPaintRoomToolCloseMsg(false);
  }
}
