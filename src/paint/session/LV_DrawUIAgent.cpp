/*
 * Passes paint-screen events on to the paint manager and reports the results as game and
 * statistics events. Init subscribes the handlers and Destroy drops them; the manager is held
 * through a handle, which the handlers test before use. Leaving by the back button or from the
 * finish screen ends in the same ExitPaint sequence, which must save and report before it resets
 * the session.
 */
#include "paint/session/LV_DrawUIAgent.h"

#include "framework/hubs/GameResponse.h"
#include "framework/hubs/HubEvent.h"
#include "framework/hubs/StatisticsRequest.h"
#include "framework/hubs/UIAction.h"
#include "framework/hubs/UIBridge.h"
#include "paint/session/LV_DrawDragMgr.h"
#include "paint/session/LV_DrawMgr.h"
#include "paint/session/LV_DrawSJMgr.h"
#include "paint/session/PaintAdGate.h"

void LV_DrawUIAgent::Init(LV_DrawMgr* pc) {
  m_PaintController = pc;
  // The callbacks capture this, so the agent must stay at its address while connected. Init only
  // adds connections; a second call without Destroy would handle each event twice.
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
  // Stored before the highlight and the event, so code they reach already reads the new group from
  // GetCurrentSelectedGroupID.
  selectedGroupID = args->groupId;
  // A repeated click on the selected colour arrives with isRepeat true and is passed on as
  // isNewGroup false.
  m_PaintController->ShowHighlightRoomGroup(args->groupId, !args->isRepeat);
  RaiseEvent(GameResponse::Paint::onSelectedRoomGroup, [&](SelectedRoomGroupArgs& a) {
    a.groupID = args->groupId;
    a.isNewGroup = !args->isRepeat;
    // Any trigger other than the two automatic ones is reported as Manual.
    a.type = args->triggerType == ClickColorBlockArgs::TriggerType::AutoSelected
                 ? SelectedRoomGroupArgs::TriggerType::AutoSelected
             : args->triggerType == ClickColorBlockArgs::TriggerType::FirstAutoSelected
                 ? SelectedRoomGroupArgs::TriggerType::FirstAutoSelected
                 : SelectedRoomGroupArgs::TriggerType::Manual;
    // Null when the session is neither Ready nor Finished, so listeners have to test it.
    a.runtimeData = m_PaintController->GetCurrentRuntimeData();
  });
}

void LV_DrawUIAgent::OnClickResetEvent(std::shared_ptr<ClickResetEventArgs>) {
  if (!m_PaintController || m_PaintController->CurrentState() != LV_DrawMgr::State::Ready) return;
  LV_DrawDragMgr* drag = m_PaintController->dragCtrl();
  // A click during a running glide is dropped before the report, so it neither restarts the
  // movement nor counts as another shrink click.
  if (!drag || drag->IsFocusTweening() || drag->IsResetTweening()) return;
  drag->TweenResetView(nullptr);
  RaiseEvent(StatisticsRequest::onImageClick, [&](ImageClickReportArgs& a) {
    a.type = StatisticsKinds::FeatureType::shrink;
    a.picNameID = m_PaintController->currentPicNameID();
  });
}

void LV_DrawUIAgent::OnPaintViewExit(std::shared_ptr<PaintViewExitArgs> args) {
  // Other exit reasons do not end the session from here.
  if (args && args->exitReason == PaintViewExitArgs::ExitReason::ClickBack) ExitPaint();
}

void LV_DrawUIAgent::OnPaintFinishViewExit(std::shared_ptr<PaintFinishViewExitArgs>) { ExitPaint(); }

void LV_DrawUIAgent::OnPaintHighlightTextureSelect(std::shared_ptr<PaintHighlightTextureSelectArgs> args) {
  if (!args || !m_PaintController) return;
  m_PaintController->SetHighlightTexture(args->paintHighlightTextureName);
  // Passed on even when the name matches no pattern.
  m_PaintController->SetHighlightTextureColor(args->paintHighlightTextureColor);
}

void LV_DrawUIAgent::ExitPaint() {
  if (!m_PaintController) return;
  // A failed save is logged (and kept in lastSave()); leaving goes on either way.
  static_cast<void>(m_PaintController->SavePicDataIfNeed());
  // Comes after the save and before the reset, because the event reads the picture name, progress
  // and duration of the session that ResetPaint ends.
  _CallExitEvent();
  m_PaintController->Hide();
  m_PaintController->ResetPaint();
  PaintAdGate::Get().afterPaintExit();
}

void LV_DrawUIAgent::_CallExitEvent() {
  LV_DrawMgr* pc = m_PaintController.Get();
  if (!pc) return;
  RaiseEvent(GameResponse::Paint::onExitPaint, [&](ExitPaintArgs& a) {
    a.picNameID = pc->currentPicNameID();
    a.isPainted = pc->IsPaintDirty();
    a.isFinishPaint = pc->GetIsFinishAllPaint();
    a.paintDuration = pc->GetDurationFromPaintStart();
    a.runtimeData = pc->GetCurrentRuntimeData();
  });
  // The exit event above goes out even without progress, with runtimeData null. This report is
  // skipped then, as its room counts and percentage are taken from the progress model.
  if (const auto data = pc->GetCurrentRuntimeData())
    RaiseEvent(StatisticsRequest::onImageExit, [&](ImageExitReportArgs& a) {
      a.picNameID = pc->currentPicNameID();
      a.leftBlockNumber = static_cast<int>(data->GetRemainRooms(false).size());
      a.finishBlockNumber = static_cast<int>(data->GetFinishedRooms(false).size());
      a.percentage = data->CalculateTotalPaintProgress();
      a.time = pc->GetDurationFromPaintStart();
    });
}
