// The game manager's picture road: starting a picture, its load answers, the entry ad, the UI requests about
// pictures, the loading window's back key, the watermark video, the re-entry of the unfinished picture and the
// deep-link check.

#include "ads_analytics/EventMgr.h"
#include "ads_analytics/GameAdEnableChecker.h"
#include "ads_analytics/LV_AdMgr.h"
#include "ads_analytics/LV_SDKMgrr.h"
#include "ads_analytics/StatisticsHelper.h"
#include "ads_analytics/statistics.h"
#include "app_shell/AdNotReadyNotice.h"
#include "app_shell/GameManager.h"
#include "content/catalogue/DataCacheHelper.h"
#include "content/catalogue/DataHelper.h"
#include "content/catalogue/DataManager.h"
#include "content/catalogue/DynamicDataManager.h"
#include "content/configuration/ServerConfigHelper.h"
#include "engine/core/log.h"
#include "framework/GlobalData.h"
#include "framework/StringFormat.h"
#include "framework/hubs/GameResponse.h"
#include "paint/model/LV_DrawSetting.h"
#include "paint/session/LV_DrawMgr.h"
#include "paint/view/LV_DrawViewBuilder.h"
#include "storage/PictureCaches.h"

namespace {

using Phase = PaintInitProcessArgs::ProcessPhase;
using BtnType = StatisticsHelper::PicDetailPanelBtnType;

void RaisePhase(Phase phase) {
  RaiseEvent(GameResponse::Paint::onPaintInitProcess, [phase](PaintInitProcessArgs& a) { a.phase = phase; });
}

// Returns before building the args when nobody listens, as this runs for each progress report of a
// load.
void RaiseImageProgress(bool fromNet, bool onStart, float progress) {
  if (!GameResponse::Load::onImageDataLoadProgress.HasHandlers()) return;
  ImageDataLoadProgressArgs a;
  a.isLoadFromNet = fromNet;
  a.isOnStart = onStart;
  a.progress = progress;
  GameResponse::Load::onImageDataLoadProgress.Raise(a);
}

// Uses the statistics object only if it exists, so a start without the ads part sends nothing and
// does not create it here.
void SendAdShowRate(LVEvent1::ScenesProValue scene) {
  if (statistics* s = statistics::InstanceNotAutoCreate()) s->SendAdShowRate(LVEvent1::ObjectProValue::reward, scene);
}

// The paint manager when one exists; its state is None when it does not.
LV_DrawMgr::State PaintState() {
  LV_DrawMgr* paint = LV_DrawMgr::InstanceNotAutoCreate();
  return paint ? paint->CurrentState() : LV_DrawMgr::State::None;
}

std::string WithId(const char* text, const std::string& id) { return FormatComposite(text, {id}); }

}  // namespace

// Starts the load and returns; the rest happens in OnImageDataProgress and OnImageDataFinish. The
// earlier state has to be read first, because SetState below overwrites it. The ad is requested
// before the load but is not waited for, so the picture loads whether or not an ad is shown or
// completed.
void GameManager::StartGame(const std::string& picNameID, bool playVideoAD, bool allowPlayAD, bool localOnly) {
  // A start while a picture is open goes back to Painting when it is refused; every other state to Idle.
  m_StateBeforeStart = GameStatus::state == GameState::Painting ? GameState::Painting : GameState::Idle;
  RaisePhase(Phase::LoadImageData);
  if (allowPlayAD) ShowAdOnStartGame(playVideoAD);
  SetState(GameState::StartLoadingImageData);
  DataManager* data = DataManager::InstanceNotAutoCreate();
  if (!data) {
    engine::WriteLog(engine::LogType::Warning, "GameManager: no data manager; '" + picNameID + "' is not loaded");
    // The serial has not been raised yet, so this call passes the serial test, and the failure
    // phase and the return to Idle come from the same place as for a failed load.
    OnImageDataFinish(m_LoadSerial, picNameID, nullptr, LoadResultType::Failed);
    return;
  }
  // Only the latest start's answers count: an earlier load that answers late is dropped.
  const uint64_t serial = ++m_LoadSerial;
  // The lambdas hold a raw this. The weak copy expires together with the manager, so they test it
  // before touching any member.
  std::weak_ptr<bool> alive = m_Alive;
  data->LoadImageData(
      picNameID, LV_LoadSort::Independent, localOnly,
      [this, alive, serial](const LoadProgressInfo& info) {
        if (alive.lock()) OnImageDataProgress(serial, info);
      },
      [this, alive, serial, picNameID](ImageDataCachePtr cache, LoadResultType result) {
        if (alive.lock()) {
          OnImageDataFinish(serial, picNameID, std::move(cache), result);
        } else if (cache) {
          // With the manager gone nobody else would give back the hold that came with the answer,
          // so it is released here.
          cache->Release();
        }
      });
}

// A load reports its start once with isOnStart and then its progress. The start report sets the
// state that OnRequestExitLoadingView reads later: a load from the net can be aborted by the back
// key, a local one cannot.
void GameManager::OnImageDataProgress(uint64_t serial, const LoadProgressInfo& info) {
  if (serial != m_LoadSerial) return;
  if (!info.isOnStart) {
    RaiseImageProgress(info.isNet, false, info.progress);
    return;
  }
  SetState(info.isNet ? GameState::LoadingImageDataFromNet : GameState::LoadingImageDataFromLocal);
  RaiseImageProgress(info.isNet, true, 0);
  engine::WriteLog(engine::LogType::Log,
                   std::string("----_> start, GameStatus.state = ") + GameStateName(GameStatus::state));
}

// Takes over the hold on the cache, and each path has to give it back: at once when the answer is
// stale, refused or failed, or in the StartPaint callback when painting begins. A new early return
// needs its own Release.
void GameManager::OnImageDataFinish(uint64_t serial, const std::string& picNameID, ImageDataCachePtr cache,
                                    LoadResultType result) {
  // If picture A started with serial 1 and B then raised it to 2, A's late answer compares 1 with
  // 2 and is dropped without touching the state, which now belongs to B.
  if (serial != m_LoadSerial) {
    if (cache) cache->Release();
    return;
  }
  // A cache without image data is not enough: it falls through to the failure handling at the end.
  if (cache && cache->GetImageData()) {
    if (PaintState() != LV_DrawMgr::State::None) {
      // The paint manager still holds a picture: the start is refused, said once, and nothing is retried.
      engine::WriteLog(engine::LogType::Warning,
                       "GameManager: the paint manager is busy; '" + picNameID + "' is not started");
      cache->Release();
      RaisePhase(Phase::LoadImageDataFailed);
      // Started from an open picture, this returns to Painting, so the state still matches what is
      // on the screen.
      SetState(m_StateBeforeStart);
      return;
    }
    SetState(GameState::ProcessingImageData);
    DataCacheHelper::ClearPicCache_OnStartPaint();
    // These settings are static and shared by all pictures, so they are written again for each
    // start, before the paint manager receives the picture.
    LV_DrawSetting::roomGroupSortType =
        static_cast<RoomGroupSortType>(ServerConfigHelper::GetRoomGroupSortType(picNameID));
    LV_DrawSetting::roomGroupHighlightBlinkType =
        static_cast<RoomGroupHighlightBlinkType>(ServerConfigHelper::GetRoomGroupHighlightBlinkType());
    // An existing paint manager is reused; one is built only for the first picture or after the
    // old one has gone.
    LV_DrawMgr* paint = LV_DrawMgr::InstanceNotAutoCreate();
    if (!paint) paint = LV_DrawViewBuilder::Build();
    paint->SetHighlightTexture(GlobalData::paintHighlightTextureName());
    paint->SetHighlightTextureColor(GlobalData::paintHighlightColor());
    paint->Show();
    // The configuration has to be in place before StartPaint, which works on it.
    paint->SetConfig(cache->GetImageData(), picNameID);
    std::weak_ptr<bool> alive = m_Alive;
    // The lambda keeps its own copy of the cache pointer, so the image data stays held until
    // painting has started. Release comes before the two tests because the hold must be returned
    // even when the manager is gone or a newer start has taken over. In those cases the state is
    // left alone.
    paint->StartPaint([alive, serial, this, cache](bool ok) {
      // The paint manager holds the picture from here; the cache's hold is given back.
      cache->Release();
      if (!alive.lock() || serial != m_LoadSerial) return;
      if (ok) SetState(GameState::Painting);
      else SetState(GameState::Idle);
    });
    return;
  }
  if (cache) cache->Release();
  // This is the result of a deliberate abort, such as the back key in OnRequestExitLoadingView, so
  // it is logged without raising LoadImageDataFailed. Other failures raise that phase; both ways
  // end in Idle.
  if (result == LoadResultType::Failed_NetLoadingAbort) {
    engine::WriteLog(engine::LogType::Log, WithId("网络加载主动中断，id = {0}", picNameID));
  } else {
    engine::WriteLog(engine::LogType::Warning, WithId(result == LoadResultType::Failed_NetLoadingTimeout
                                                          ? "加载失败，网络加载超时，id = {0}"
                                                          : "加载失败，请确认图片id是否正确，id = {0}",
                                                      picNameID));
    RaisePhase(Phase::LoadImageDataFailed);
  }
  SetState(GameState::Idle);
}

// A requested video that is not available ends the method; it is not replaced by an interstitial.
// The interstitial branch runs only when no video was asked for.
void GameManager::ShowAdOnStartGame(bool playVideoAD) {
  SendAdShowRate(LVEvent1::ScenesProValue::enter_pic);
  if (playVideoAD) {
    if (!LV_AdMgr::CanWatchVideoAD()) return;
    LV_AdMgr::WatchVideoAD([](bool completed) {
      // The reward needs a completed video: 3 award hints become 5, and a video closed early
      // leaves them at 3.
      if (completed) DataHelper::SetAwardHintCount(DataHelper::GetAwardHintCount() + 2, true);
    });
    return;
  }
  GameAdEnableChecker* checker = GameAdEnableChecker::InstanceNotAutoCreate();
  if (!checker || !checker->isAdEnable()) return;
  // The trigger events go out before it is known whether an ad is ready. One of the two outcomes
  // below then follows, so triggers can be compared with impressions and failures.
  EventMgr::SendInsertTrigger(EventMgr::triggerPicName, 0);
  EventMgr::SendUserTriggerInsertAd(0);
  if (LV_AdMgr::CanShowInterstitialAD()) {
    LV_AdMgr::ShowInterstitialAD(nullptr);
    EventMgr::SendInsertImp(EventMgr::triggerPicName, 0);
  } else {
    EventMgr::SendInsertNotReady(EventMgr::triggerPicName, 0);
    EventMgr::SendUserTriggerInsertFail(0);
  }
}

// ---- UI requests ----

void GameManager::OnClickEnterGame(const ClickEnterGameArgs& a) {
  // The two ad buttons differ in StartGame's playVideoAD argument, and both allow an ad. The third
  // case sends no button event.
  switch (a.detailView_ClickBtn_Type) {
    case DetailView_ClickBtn_Type::watchVideo:
      StatisticsHelper::Send_PicDetailPanel_BtnClick(a.nameId, BtnType::EnterByWatchVideoAD);
      StartGame(a.nameId, true, true, false);
      break;
    case DetailView_ClickBtn_Type::watchInterstitialAD:
      StatisticsHelper::Send_PicDetailPanel_BtnClick(a.nameId, BtnType::EnterByNotWatchVideoAD);
      StartGame(a.nameId, false, true, false);
      break;
    // Here an interstitial is allowed unless the picture is one unlocked by video, so that picture
    // opens without an ad.
    case DetailView_ClickBtn_Type::No: StartGame(a.nameId, false, !a.isVideoUnlockPic, false); break;
  }
}

void GameManager::OnClickRePaint(const ClickRePaintArgs& a) {
  // The save goes first, so the one start below opens the picture empty.
  DataHelper::DeletePicSaveData(a.nameId, true);
  StartGame(a.nameId, false, true, false);
}

void GameManager::OnClickDeleteMyPaint(const ClickDeleteMyPaintArgs& a) {
  DataHelper::DeletePicSaveData(a.picName, true);
}

void GameManager::OnDetailViewShow(const DetailViewShowArgs& a) {
  StatisticsHelper::Send_PicDetailPanel_BtnClick(a.picName, BtnType::Open);
}

void GameManager::OnClickBottomMenue(const ClickBottomMenueArgs& a) {
  using Menu = StatisticsHelper::BottomMenuType;
  // Menu positions 0 to 3 are reported; any other index sends nothing.
  switch (a.munueIndex) {
    case 0: StatisticsHelper::Send_BottomMenu(Menu::Gallery); break;
    case 1: StatisticsHelper::Send_BottomMenu(Menu::Daily); break;
    case 2: StatisticsHelper::Send_BottomMenu(Menu::MyPainting); break;
    case 3: StatisticsHelper::Send_BottomMenu(Menu::EventMenu); break;
    default: break;
  }
}

// Answers whether the loading window may close, judged by the state the load has reached. The
// three refused states cannot be interrupted from here; a net load is aborted and the window may
// go.
void GameManager::OnRequestExitLoadingView(const RequestExitLoadingViewArgs& a) {
  bool allowed = true;
  switch (GameStatus::state) {
    case GameState::StartLoadingImageData:
      engine::WriteLog(engine::LogType::Error,
                       "GameStatus.state = StartLoadingImageData, 此时不应该允许在Loading页面点击返回!");
      allowed = false;
      break;
    case GameState::LoadingImageDataFromLocal:
      engine::WriteLog(engine::LogType::Error,
                       "GameStatus.state = LoadingImageDataFromLocal, 此时不应该允许在Loading页面点击返回!");
      allowed = false;
      break;
    case GameState::LoadingImageDataFromNet:
      // The state is not changed here: it turns Idle when the load answers through
      // OnImageDataFinish.
      if (DataManager* data = DataManager::InstanceNotAutoCreate()) data->AbortImageDataLoading(a.picName, true);
      break;
    case GameState::ProcessingImageData:
      engine::WriteLog(engine::LogType::Error, "正在处理图片数据, 此时不应该允许在Loading页面点击返回!");
      allowed = false;
      break;
    default: break;
  }
  // The reply callback is optional, so a request without one still aborts a net load.
  if (a.onResultReply) a.onResultReply(allowed);
}

void GameManager::OnClickFbActivityItem(const ClickFbActivityItemArgs& a) {
  StatisticsHelper::Send_EventMenu(a.eventId);
}

void GameManager::OnRemoveMarkEvent(const RemoveMarkArgs& a) { RemoveWatermarkByVideo(a.picName); }

// The watermark goes only after a completed video. Click, failure, impression and reward are
// reported separately, so a video that is not ready counts as a click and a failure but not as an
// impression.
void GameManager::RemoveWatermarkByVideo(const std::string& picName) {
  SendAdShowRate(LVEvent1::ScenesProValue::watermark);
  EventMgr::SendUserClickVideoAd(11);
  if (!LV_AdMgr::CanWatchVideoAD()) {
    EventMgr::SendUserClickVideoFail(11);
    AdNotReadyNotice::Show();
    return;
  }
  EventMgr::SendVideoImp("remove_watermark", 11);
  LV_AdMgr::WatchVideoAD([picName](bool completed) {
    if (!completed) return;
    EventMgr::SendVideoReward("remove_watermark", 11);
    // Looked up when the video ends and not captured beforehand, because the manager may have gone
    // while the ad was showing.
    DataManager* data = DataManager::InstanceNotAutoCreate();
    LV_PlayerConfigAgent* player = data ? data->playerDataProxy() : nullptr;
    // The button event is sent only if the agent really removed a mark, not for a picture where
    // there was nothing to remove.
    if (player && player->RemovePicWatermark(picName))
      StatisticsHelper::Send_PicDetailPanel_BtnClick(picName, BtnType::Removemark);
  });
}

void GameManager::OnEnterGameByRecovery(const EnterGameByRecoveryArgs& a) {
  StartRoutine(_EnterGameByRecovery(a.picName));
}

// The name is taken by value: the routine sleeps first, and the event args that held the original
// may be gone when it wakes.
engine::Routine GameManager::_EnterGameByRecovery(std::string picName) {
  co_yield engine::WaitSeconds{0.5};
  EventMgr::SendImageStart(picName, "work");
  // No entry ad, and local files only: a picture re-entered at start is never downloaded.
  StartGame(picName, false, false, true);
  // Cleared once the start has been requested, without waiting for its outcome, so a picture that
  // fails to load is not tried again at the next launch.
  GlobalData::setLastPaintingPicNameID_OnQuit(std::nullopt);
}

void GameManager::OnActivityPictureEnter(const ActivityPictureEnterArgs& a) {
  // Other activity picture types are ignored here.
  if (a.picType == ActivityPictureType::Christmas) StartGame(a.nameId, false, true, false);
}

// Waits without a time limit until the event data is loaded, because a link may lead to an event.
// The managers are looked up again each frame, so the routine copes with one that is created later
// and holds no stale pointer.
engine::Routine GameManager::__CheckFBAppOpenURLParam() {
  for (;;) {
    DynamicDataManager* dynamic = DynamicDataManager::InstanceNotAutoCreate();
    LV_EventConfigAgent* events = dynamic ? dynamic->eventDataProxy() : nullptr;
    if (events && events->IsDone()) break;
    co_yield engine::NextFrame{};
  }
  co_yield engine::WaitSeconds{0.3};
  SDK::LV_SDKMgrr* sdk = SDK::LV_SDKMgrr::Instance();
  if (!sdk) co_return;
  // The SDK manager is told that the game is ready before the link is fetched and acted on; a
  // missing or empty link ends the routine quietly.
  sdk->MarkGameInitFinish();
  const std::optional<std::string> link = sdk->TryGetAppOpenURLParam();
  if (link && !link->empty()) sdk->TurnFromFbCallBack(*link);
}
