/*
 * Routes hub events to window changes and game requests. A picture click is stored, then leads to
 * the detail window, a video offer or the loading window; EnterLoadingView raises the enter
 * request, and onLoadPaintPictureFinished later opens the paint window. The way back goes through
 * ShowPreviousScreen, which reads the stored click. Leaving the paint or finish screen then clears
 * that click, while an unfinished load keeps it for a retry.
 */
#include "app_shell/UILogicController.h"

#include <utility>

#include "ads_analytics/EventMgr.h"
#include "ads_analytics/LV_AdMgr.h"
#include "ads_analytics/UniqueEventMgr.h"
#include "ads_analytics/statistics.h"
#include "app_shell/HubListen.h"
#include "content/catalogue/DataHelper.h"
#include "content/configuration/ConfigSections.h"
#include "content/configuration/ServerConfigHelper.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "framework/GamePrefs.h"
#include "framework/GamePrefsKey.h"
#include "framework/hubs/GameResponse.h"
#include "framework/hubs/UIAction.h"
#include "framework/hubs/UIBridge.h"
#include "storage/LV_PlayerSaveConfig.h"
#include "ui/LV_WindowParam.h"
#include "ui/UIManager.h"

namespace {

constexpr int kUnlockVideoType = 1;  // the video and click analytics' type of a picture unlocked by a video

// Does not create a manager, so callers must handle null; Show and Hide then do nothing beyond the
// warning.
UIManager* Windows() {
  UIManager* manager = UIManager::InstanceNotAutoCreate();
  if (!manager) LOG_WARNING("UILogicController: no window manager; the screen change is skipped");
  return manager;
}

void Show(const char* className, bool animate = true, LV_WindowParamPtr bag = nullptr) {
  if (UIManager* manager = Windows()) manager->ShowWindow(className, animate, std::move(bag));
}

void Hide(const char* className, bool animate) {
  if (UIManager* manager = Windows()) manager->HideWindow(className, animate);
}

LV_WindowParamPtr PicNameBag(const std::string& picName) {
  auto bag = std::make_shared<LV_WindowParam>();
  bag->Set(LV_WindowParam::KeyPicName, picName);
  return bag;
}

}  // namespace

UILogicController::~UILogicController() = default;

void UILogicController::OnInit() {
  // The instance outlives a world; the hubs do not. A reset deletes it so that the next start sets up afresh.
  static bool resetRegistered = false;
  // OnInit runs again for each new instance, but the reset hook must be added only once per
  // process, hence the static flag.
  if (!resetRegistered) {
    resetRegistered = true;
    engine::World::AddStaticReset([] { ResetInstanceForTests(); });
  }
  // The handlers capture this directly, so their connections are kept in m_connections and end
  // with the controller.
  m_connections.push_back(ListenHub(UIBridge::onPictureItemClick, "onPictureItemClick",
                                    [this](const PictureItemClickArgs& a) { OnPictureItemClick(a); }));
  m_connections.push_back(ListenHub(UIBridge::onStoryPictuceRepaintClick, "onStoryPictuceRepaintClick",
                                    [this](const PictureItemClickArgs& a) { OnStoryPictureRepaintClick(a); }));
  m_connections.push_back(ListenHub(UIBridge::onAfterPaintViewExit, "onAfterPaintViewExit",
                                    [this](const PaintViewExitArgs& a) { OnAfterPaintViewExit(a); }));
  m_connections.push_back(ListenHub(UIBridge::onAfterPaintFinishViewExit, "onAfterPaintFinishViewExit",
                                    [this](const PaintFinishViewExitArgs& a) { OnAfterPaintFinishViewExit(a); }));
  m_connections.push_back(ListenHub(UIBridge::onLoadingViewExit, "onLoadingViewExit",
                                    [this](const LoadingViewExitArgs& a) { OnLoadingViewExit(a); }));
  m_connections.push_back(ListenHub(UIBridge::onLoadPaintPictureFinished, "onLoadPaintPictureFinished",
                                    [this](const LoadPaintPictureFinishedArgs& a) { OnLoadPaintPictureFinished(a); }));
  m_connections.push_back(ListenHub(GameResponse::Common::onLikeDataLoadFinish, "onLikeDataLoadFinish",
                                    [this](const LikeDataLoadFinishArgs&) { m_isFinishLikeDataLoad = true; }));
  m_connections.push_back(ListenHub(UIBridge::onDetailViewBtnClick, "onDetailViewBtnClick",
                                    [this](const DetailViewBtnClickArgs& a) { OnDetailViewBtnClick(a); }));
  m_connections.push_back(ListenHub(UIBridge::onStoryPicClick, "onStoryPicClick",
                                    [this](const StoryPicClickArgs& a) { OnStoryPicClick(a); }));
  // The load-failed popup's try again: the retry of the picture whose load failed goes through here.
  m_connections.push_back(ListenHub(UIAction::onClickRetryBtn, "onClickRetryBtn",
                                    [this](const ClickRetryBtnArgs& a) { OnClickRetryBtn(a); }));
}

void UILogicController::StoreClick(const PictureItemClickArgs& args) {
  PictureItemClickArgs kept = args;
  // The copy drops the cell and the callback; handlers that need them must use the args of the
  // click itself.
  kept.iPicItem = nullptr;
  kept.onFinish = nullptr;
  m_pictureItemClickArgs = std::move(kept);
}

void UILogicController::OnPictureItemClick(const PictureItemClickArgs& args) {
  if (args.picName.empty()) {
    LOG_WARNING("UILogicController: a picture click without a picture id; ignored");
    // An ignored click still reports its end, as a handled one does.
    if (args.onFinish) args.onFinish();
    return;
  }
  // Stored before any window changes, because the way back and the retry both read it.
  StoreClick(args);
  // Checked before the lock: a picture already painted or finished opens its details without a
  // video offer.
  if (args.viewType == PicViewType::MyPaint || DataHelper::IsPictureHasFinished(args.picName) ||
      DataHelper::IsPictureHasPainted(args.picName)) {
    EnterDetailView(args);
  } else {
    if (UniqueEventMgr* unique = UniqueEventMgr::InstanceNotAutoCreate()) unique->Send_first_open_pic(args.picName);
    // The offer appears only when a video is needed and has not been watched. With
    // isNeedWatchVideoToUnlockPic true and isWatchedVideo false it is shown; if either differs,
    // the picture loads directly.
    if (!args.isWatchedVideo && args.isNeedWatchVideoToUnlockPic) EnterLockedPicture(args.picName);
    else EnterLoadingView(args.picName, args.isWatchedVideo);
  }
  // Runs once the click has been dispatched, which may be long before an offered video is watched.
  if (args.onFinish) args.onFinish();
}

// Has three outcomes: with a video ready, it plays at once or after the tip window; with none
// ready, a notice window opens. The trigger and click events are sent in all of them, the
// not-ready events only in the last.
void UILogicController::EnterLockedPicture(const std::string& picName) {
  if (statistics* stats = statistics::InstanceNotAutoCreate())
    stats->SendAdShowRate(LVEvent1::ObjectProValue::reward, LVEvent1::ScenesProValue::enter_color_pic);
  EventMgr::SendVideoTrigger(picName, kUnlockVideoType);
  EventMgr::SendUserClickVideoAd(kUnlockVideoType);
  // The action can sit in a window's bag longer than this controller lives. It locks the weak
  // pointer when run and does nothing if the controller is gone.
  std::weak_ptr<UILogicController*> alive = m_alive;
  LV_WindowParam::Action watch = [alive, picName] {
    if (auto self = alive.lock()) (*self)->WatchVideoToEnterPicture(picName);
  };
  if (LV_AdMgr::CanWatchVideoAD()) {
    // With this preference set, the tip window is skipped and the video starts straight away.
    if (GamePrefs::GetBool(GamePrefsKey::IsHideUnlockAdPicTip, false)) {
      watch();
      return;
    }
    auto bag = std::make_shared<LV_WindowParam>();
    bag->AddAction(kWatchBtnHandlerKey, watch);
    Show(kUnlockPicTipWindow, true, std::move(bag));
    return;
  }
  EventMgr::SendVideoNotReady(picName, kUnlockVideoType);
  EventMgr::SendUserClickVideoFail(kUnlockVideoType);
  if (ServerConfigHelper::UseNewNOADPopWindow()) {
    auto bag = std::make_shared<LV_WindowParam>();
    // The same action as the watch button's, under another key, so a video that becomes ready
    // later unlocks this same picture.
    bag->AddAction(kAdReadyHandlerKey, watch);
    Show(kNoAdCountDownWindow, true, std::move(bag));
  } else {
    Show(kNoAdTipWindow);
  }
}

void UILogicController::WatchVideoToEnterPicture(const std::string& picName) {
  EventMgr::SendVideoImp(picName, kUnlockVideoType);
  std::weak_ptr<UILogicController*> alive = m_alive;
  LV_AdMgr::WatchVideoAD([alive, picName](bool completed) {
    auto self = alive.lock();
    // A video broken off, or one that ends after the controller is gone, unlocks nothing and sends
    // no reward events.
    if (!completed || !self) return;
    // The unlock is recorded before the loading window opens, so it stands even if the load then
    // fails.
    DataHelper::AddAttribute(PlayerAttribute::unlockPicNum);
    // The picture the video was offered for: the stored click may have changed while the video played.
    DataHelper::AddWatchUnlockVideoPic(picName);
    (*self)->EnterLoadingView(picName, true);
    EventMgr::SendVideoReward(picName, kUnlockVideoType);
    EventMgr::SendStandard_UnlockedAchievement();
  });
}

void UILogicController::ShowLoadingView(const std::string& picName) {
  Show(kLoadingWindow, true, PicNameBag(picName));
  Hide(kMainWindow, true);
  Hide(kStoryDetailWindow, false);
  Hide(kFinishWindow, false);
}

void UILogicController::EnterLoadingView(const std::string& picName, bool isWatchedVideo) {
  ShowLoadingView(picName);
  // Kept for OnClickRetryBtn, which must repeat the start with the same video flag.
  m_lastEnteredPic = picName;
  m_lastEnteredWithVideo = isWatchedVideo;
  RaiseEvent(UIAction::onClickEnterGame, [&](ClickEnterGameArgs& a) {
    a.nameId = picName;
    a.detailView_ClickBtn_Type = DetailView_ClickBtn_Type::No;
    a.isVideoUnlockPic = isWatchedVideo;
  });
}

void UILogicController::EnterDetailView(const PictureItemClickArgs& args) {
  auto bag = PicNameBag(args.picName);
  bag->Set(LV_WindowParam::KeyViewType, args.viewType);
  // The cell comes from the click being raised; the stored copy holds null here.
  bag->Set(LV_WindowParam::KeyComeItem, args.iPicItem);
  Show(kDetailWindow, true, std::move(bag));
  RaiseEvent(UIAction::onDetailViewShow, [&](DetailViewShowArgs& a) {
    a.picName = args.picName;
    a.isTopBanner = args.viewType == PicViewType::TopBanner;
  });
}

void UILogicController::OnStoryPictureRepaintClick(const PictureItemClickArgs& args) {
  if (args.picName.empty()) {
    LOG_WARNING("UILogicController: a story repaint without a picture id; ignored");
    return;
  }
  // The repaint request alone starts the picture, once its save is gone; an enter request as well would start it
  // twice (the second start finds the paint manager busy).
  ShowLoadingView(args.picName);
  // Stored so that leaving the picture returns to the screen given by its view type.
  StoreClick(args);
  m_lastEnteredPic = args.picName;
  // A retry after a failed repaint therefore enters the picture as one started without a video.
  m_lastEnteredWithVideo = false;
  RaiseEvent(UIAction::onClickRePaint, [&](ClickRePaintArgs& a) { a.nameId = args.picName; });
}

// Without a stored click, or with any other view type, the main window is shown. A click from
// StoryBook thus returns to the main window, and only StoryBookDetail returns to the book.
void UILogicController::ShowPreviousScreen() {
  if (m_pictureItemClickArgs && m_pictureItemClickArgs->viewType == PicViewType::StoryBookDetail)
    Show(kStoryDetailWindow, false);  // the book it last showed
  else Show(kMainWindow);
}

void UILogicController::ExitPaintView() {
  // Must come before the reset: it reads the view type from the stored click.
  ShowPreviousScreen();
  m_pictureItemClickArgs.reset();
}

void UILogicController::OnAfterPaintViewExit(const PaintViewExitArgs& args) {
  // Other exit reasons leave both the windows and the stored click alone.
  if (args.exitReason == PaintViewExitArgs::ExitReason::ClickBack) ExitPaintView();
}

void UILogicController::OnAfterPaintFinishViewExit(const PaintFinishViewExitArgs& args) {
  if (args.exitReason == PaintFinishViewExitArgs::ExitReason::ClickExit) ExitPaintView();
}

void UILogicController::OnLoadingViewExit(const LoadingViewExitArgs& args) {
  // A finished load moves on to the paint window through OnLoadPaintPictureFinished, so there is
  // no way back to show.
  if (args.exitReason == LoadingViewExitArgs::ExitReason::LoadingFinish) return;
  ShowPreviousScreen();  // the stored click stays: a retry enters it again
}

void UILogicController::OnClickRetryBtn(const ClickRetryBtnArgs& args) {
  if (args.clickRetryBtnName != ClickRetryBtnName::tryAgain) return;
  if (!m_pictureItemClickArgs) {
    LOG_WARNING("UILogicController: try again without a stored picture click; nothing to retry");
    return;
  }
  // Copied, not referenced: EnterLoadingView raises an event, and a ClearPaintPicInfo during it
  // would destroy the stored string.
  const std::string picName = m_pictureItemClickArgs->picName;
  // The video flag counts only for the picture it was recorded with. If "a" was last entered with
  // a video, retrying "a" passes true, but retrying a stored click on "b" passes false.
  EnterLoadingView(picName, m_lastEnteredPic == picName && m_lastEnteredWithVideo);
}

namespace {
std::string& PaintWindowName() {
  // A function-local static is built on first use and is not tied to the instance, so the chosen
  // window survives a reset of the controller.
  static std::string name = UILogicController::kPaintWindow;
  return name;
}
}  // namespace

void UILogicController::SetPaintWindow(std::string className) {
  // An empty name restores the default window.
  PaintWindowName() = className.empty() ? std::string(kPaintWindow) : std::move(className);
}

const std::string& UILogicController::PaintWindow() { return PaintWindowName(); }

void UILogicController::OnLoadPaintPictureFinished(const LoadPaintPictureFinishedArgs& args) {
  auto bag = std::make_shared<LV_WindowParam>();
  bag->Set(LV_WindowParam::KeyRuntimeData, args.runtimeData);
  bag->Set(LV_WindowParam::KeyPicName, args.picName);
  Show(PaintWindow().c_str(), true, std::move(bag));
  Hide(kMainWindow, true);
  Hide(kStoryDetailWindow, false);
}

// Turns a story click into an ordinary picture click on the hub, so it takes the same path through
// OnPictureItemClick. Clicks without a picture id, or whose story is unknown, are dropped.
void UILogicController::OnStoryPicClick(const StoryPicClickArgs& args) {
  if (!args.itemConfig || args.itemConfig->picNameID.empty()) return;
  if (!DataHelper::GetStory(args.itemConfig->storyName)) return;
  RaiseEvent(UIBridge::onPictureItemClick, [&](PictureItemClickArgs& a) {
    a.picName = args.itemConfig->picNameID;
    // This choice decides the way back: a click in the detail view becomes StoryBookDetail, which
    // ShowPreviousScreen answers with the book's window.
    a.viewType = args.clickViewType == StoryPicClickArgs::StoryPicViewType::detail ? PicViewType::StoryBookDetail
                                                                                   : PicViewType::StoryBook;
    a.iPicItem = args.iPicItem;
    a.isWatchedVideo = false;
  });
}
