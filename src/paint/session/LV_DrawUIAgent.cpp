#include "paint/session/LV_DrawUIAgent.h"

#include "ads_analytics/EventMgr.h"
#include "ads_analytics/GameAdEnableChecker.h"
#include "ads_analytics/LV_AdMgr.h"
#include "ads_analytics/StatisticsHelper.h"
#include "ads_analytics/statistics.h"
#include "framework/hubs/GameResponse.h"
#include "framework/hubs/HubEvent.h"
#include "framework/hubs/UIAction.h"
#include "framework/hubs/UIBridge.h"
#include "paint/session/LV_DrawDragMgr.h"
#include "paint/session/LV_DrawMgr.h"
#include "paint/session/LV_DrawSJMgr.h"

void LV_DrawUIAgent::Init(LV_DrawMgr* pc) {
  m_PaintController = pc;
  m_Connections.push_back(UIAction::onClickColorBlock.Connect(
      [this](std::shared_ptr<ClickColorBlockArgs> a) { OnClickColorBlock(std::move(a)); }));
  m_Connections.push_back(UIAction::onClickResetEvent.Connect(
      [this](std::shared_ptr<ClickResetEventArgs> a) { OnClickResetEvent(std::move(a)); }));
  m_Connections.push_back(UIBridge::onBeforePaintViewExit.Connect(
      [this](std::shared_ptr<PaintViewExitArgs> a) { OnPaintViewExit(std::move(a)); }));
  m_Connections.push_back(UIAction::onStoryBookItemCollectedClick.Connect(
      [this](std::shared_ptr<StoryBookItemCollectedClickArgs> a) { OnStoryBookItemCollectedClick(std::move(a)); }));
  m_Connections.push_back(UIBridge::onBeforePaintFinishViewExit.Connect(
      [this](std::shared_ptr<PaintFinishViewExitArgs> a) { OnPaintFinishViewExit(std::move(a)); }));
  m_Connections.push_back(UIAction::onPaintHighlightTextureSelect.Connect(
      [this](std::shared_ptr<PaintHighlightTextureSelectArgs> a) { OnPaintHighlightTextureSelect(std::move(a)); }));
}

void LV_DrawUIAgent::Destroy() { m_Connections.clear(); }

void LV_DrawUIAgent::OnStoryBookItemCollectedClick(std::shared_ptr<StoryBookItemCollectedClickArgs>) {
  LV_DrawSJMgr* collectibles = m_PaintController ? m_PaintController->paintCollectionCtrl() : nullptr;
  if (collectibles) collectibles->MarkUIFinish();
}

void LV_DrawUIAgent::OnClickColorBlock(std::shared_ptr<ClickColorBlockArgs> args) {
  if (!args || !m_PaintController) return;
  selectedGroupID = args->groupId;
  m_PaintController->ShowHighlightRoomGroup(args->groupId, !args->isRepeat);
  RaiseEvent(GameResponse::Paint::onSelectedRoomGroup, [&](SelectedRoomGroupArgs& a) {
    a.groupID = args->groupId;
    a.isNewGroup = !args->isRepeat;
    a.type = args->triggerType == ClickColorBlockArgs::TriggerType::AutoSelected
                 ? SelectedRoomGroupArgs::TriggerType::AutoSelected
             : args->triggerType == ClickColorBlockArgs::TriggerType::FirstAutoSelected
                 ? SelectedRoomGroupArgs::TriggerType::FirstAutoSelected
                 : SelectedRoomGroupArgs::TriggerType::Manual;
    a.runtimeData = m_PaintController->GetCurrentRuntimeData();
  });
}

void LV_DrawUIAgent::OnClickResetEvent(std::shared_ptr<ClickResetEventArgs>) {
  if (!m_PaintController || m_PaintController->CurrentState() != LV_DrawMgr::State::Ready) return;
  LV_DrawDragMgr* drag = m_PaintController->dragCtrl();
  if (!drag || drag->IsFocusTweening() || drag->IsResetTweening()) return;
  drag->TweenResetView(nullptr);
  StatisticsHelper::Send_ImageClick(StatisticsHelper::FeatureType::shrink, m_PaintController->currentPicNameID());
}

void LV_DrawUIAgent::OnPaintViewExit(std::shared_ptr<PaintViewExitArgs> args) {
  if (args && args->exitReason == PaintViewExitArgs::ExitReason::ClickBack) ExitPaint();
}

void LV_DrawUIAgent::OnPaintFinishViewExit(std::shared_ptr<PaintFinishViewExitArgs>) { ExitPaint(); }

void LV_DrawUIAgent::OnPaintHighlightTextureSelect(std::shared_ptr<PaintHighlightTextureSelectArgs> args) {
  if (!args || !m_PaintController) return;
  m_PaintController->SetHighlightTexture(args->paintHighlightTextureName);
  m_PaintController->SetHighlightTextureColor(args->paintHighlightTextureColor);
}

void LV_DrawUIAgent::ExitPaint() {
  if (!m_PaintController) return;
  m_PaintController->SavePicDataIfNeed();
  _CallExitEvent();
  m_PaintController->Hide();
  m_PaintController->ResetPaint();
  // The ad pacing belongs to the app shell's start-up; without it no interstitial is due.
  GameAdEnableChecker* pacing = GameAdEnableChecker::InstanceNotAutoCreate();
  if (!pacing || !pacing->isAdEnable()) return;
  if (statistics* s = statistics::Instance())
    s->SendAdShowRate(LVEvent1::ObjectProValue::inter, LVEvent1::ScenesProValue::quit_pic);
  EventMgr::SendInsertTrigger("exit game", 1);
  EventMgr::SendUserTriggerInsertAd(1);
  if (LV_AdMgr::CanShowInterstitialAD()) {
    LV_AdMgr::ShowInterstitialAD(nullptr);
    EventMgr::SendInsertImp("exit game", 1);
  } else {
    EventMgr::SendInsertNotReady("exit game", 1);
    EventMgr::SendUserTriggerInsertFail(1);
  }
}

void LV_DrawUIAgent::_CallExitEvent() {
  LV_DrawMgr* pc = m_PaintController;
  RaiseEvent(GameResponse::Paint::onExitPaint, [&](ExitPaintArgs& a) {
    a.picNameID = pc->currentPicNameID();
    a.isPainted = pc->IsPaintDirty();
    a.isFinishPaint = pc->GetIsFinishAllPaint();
    a.paintDuration = pc->GetDurationFromPaintStart();
    a.runtimeData = pc->GetCurrentRuntimeData();
  });
  if (IPaintRuntimeData* data = pc->GetCurrentRuntimeData())
    EventMgr::SendImageExit(pc->currentPicNameID(), static_cast<int>(data->GetRemainRooms(false).size()),
                            static_cast<int>(data->GetFinishedRooms(false).size()),
                            data->CalculateTotalPaintProgress(), pc->GetDurationFromPaintStart());
}
