/*
 * Turns a press on the help button into a camera move to a small unpainted room, and a press on
 * the video offer into extra hints. The free path looks up the selected group among the remaining
 * ones, prefers rooms in view, spends a stored hint if there is one, focuses the room and raises
 * onPaintHint. The video paths go through PaintAdGate and finish in callbacks that may run much
 * later, so these capture values and not the component. Both event subscriptions last only while
 * the component is enabled.
 */
#include "paint/session/LV_DrawHint.h"

#include "content/catalogue/DataHelper.h"
#include "engine/core/handle.h"
#include "engine/core/scene_object.h"
#include "engine/render/camera.h"
#include "framework/hubs/GameResponse.h"
#include "framework/hubs/HubEvent.h"
#include "framework/hubs/StatisticsRequest.h"
#include "framework/pools/LVListPool.h"
#include "framework/hubs/UIAction.h"
#include "framework/hubs/UIEventAction.h"
#include "paint/session/LV_DrawMgr.h"
#include "paint/session/PaintAdGate.h"

namespace {
void ReportImageClick(StatisticsKinds::FeatureType type, const std::string& picNameID) {
  RaiseEvent(StatisticsRequest::onImageClick, [&](ImageClickReportArgs& a) {
    a.type = type;
    a.picNameID = picNameID;
  });
}

void RaiseHint(const Room& room, PaintHintArgs::HintResult result) {
  RaiseEvent(GameResponse::Paint::onPaintHint, [&](PaintHintArgs& a) {
    a.roomID = room.roomID;
    a.groupID = room.groupID;
    a.result = result;
  });
}
}  // namespace

void LV_DrawHint::Awake() { m_PaintController = sceneObject()->GetComponent<LV_DrawMgr>(); }

void LV_DrawHint::OnEnable() {
  // Added before the manager: it is found when the component first listens.
  if (!m_PaintController) m_PaintController = sceneObject()->GetComponent<LV_DrawMgr>();
  m_Connections.push_back(UIAction::onClickHelpGame.Connect(
      [this](std::shared_ptr<ClickHelpGameArgs> a) { OnClickHelpGame(std::move(a)); }));
  m_Connections.push_back(UIEventAction::onPopVideoClick.Connect(
      [this](std::shared_ptr<PopVideoClickArgs> a) { OnPopVideoClick(std::move(a)); }));
}

// Dropping the connections ends the subscriptions, whose lambdas hold a bare this and must not be
// called once the component is disabled.
void LV_DrawHint::OnDisable() { m_Connections.clear(); }

void LV_DrawHint::OnClickHelpGame(std::shared_ptr<ClickHelpGameArgs> args) {
  if (!args || !m_PaintController) return;
  ReportImageClick(StatisticsKinds::FeatureType::pos_btnClick, m_PaintController->currentPicNameID());
  RoomPtr room = FindHintRoom(args->groupId);
  // Checked before the count is touched, so a press that finds no room, or comes while the view
  // cannot move, costs no hint. The click itself has already been reported.
  if (!room || !m_PaintController->CanFocusRoom()) return;
  const int hints = DataHelper::GetAwardHintCount();
  // The count does not go below zero here: 3 becomes 2, while 0 stays 0 and the room is still
  // shown.
  if (hints >= 1) DataHelper::SetAwardHintCount(hints - 1, true);
  _DoHintFree(room);
}

RoomPtr LV_DrawHint::FindHintRoom(int groupID) const {
  if (!m_PaintController) return nullptr;
  const std::shared_ptr<const IPaintRuntimeData> progress = m_PaintController->GetCurrentRuntimeData();
  LV_DrawTextureDataPtr picture = m_PaintController->GetCurrentPaintTextureData();
  if (!progress || !picture) return nullptr;
  RuntimeRoomGroupPtr group;
  for (const RuntimeRoomGroupPtr& g : progress->GetRemainGroups(false))
    if (g->groupID == groupID) group = g;
  if (!group || group->remainRooms.empty()) return nullptr;

  const engine::Camera* cam = engine::Camera::main();
  // At least 1, because width divides the centre index below and a zero would crash.
  const int width = std::max(picture->width, 1);
  // Pooled lists save an allocation per press. Both must go back to the pool before returning, so
  // a new early return between here and the Push calls would have to return them as well.
  auto allRooms = LVListPool<RoomPtr>::Pop();
  auto visibleRooms = LVListPool<RoomPtr>::Pop();
  for (const RuntimeRoomPtr& remain : group->remainRooms) {
    RoomPtr room = picture->GetRoom(remain->roomID);
    if (!room) continue;
    allRooms->push_back(room);
    // Without a camera the visible list stays empty, and the pick falls back to all remaining
    // rooms.
    if (!cam) continue;
    // Only the room's centre pixel is tested: centre 250 in a picture 100 wide is grid (50, 2). A
    // large room whose centre is off screen counts as not visible even if part of it shows.
    const engine::Vector3 view = cam->WorldToViewportPoint(
        m_PaintController->GridPosToWorldPos(room->centerGrid % width, room->centerGrid / width));
    if (view.x >= 0 && view.x <= 1 && view.y >= 0 && view.y <= 1) visibleRooms->push_back(room);
  }
  RoomPtr hint = PickHintRoom(*allRooms, *visibleRooms);
  LVListPool<RoomPtr>::Push(std::move(allRooms));
  LVListPool<RoomPtr>::Push(std::move(visibleRooms));
  return hint;
}

RoomPtr LV_DrawHint::PickHintRoom(const std::vector<RoomPtr>& allRooms, const std::vector<RoomPtr>& visibleRooms) {
  const std::vector<RoomPtr>& candidates = visibleRooms.empty() ? allRooms : visibleRooms;
  RoomPtr best;
  // The strict comparison keeps the earlier room on a tie: sizes 40, 12, 12 give the second room.
  // Null entries are skipped.
  for (const RoomPtr& room : candidates)
    if (room && (!best || room->grids.size() < best->grids.size())) best = room;
  return best;
}

void LV_DrawHint::_DoHintFree(const RoomPtr& hintRoom) {
  if (!hintRoom) return;
  if (m_PaintController) m_PaintController->FocusRoom(*hintRoom);
  RaiseHint(*hintRoom, PaintHintArgs::HintResult::HintSuccess_Free);
}

void LV_DrawHint::_DoHintByWatchAD(const RoomPtr& hintRoom, std::function<void(bool)> onFinish) {
  PaintAdGate& ads = PaintAdGate::Get();
  ads.videoOffered(PaintVideoOffer::HintButton);
  if (!ads.canWatchVideo()) {
    // With no video ready the caller hears false at once, and no hint event is raised.
    if (onFinish) onFinish(false);
    return;
  }
  // The video may end after this component is gone: only the room is kept, by value.
  ads.watchVideo([room = hintRoom, onFinish = std::move(onFinish)](bool ok) {
    // The hint is added before onFinish runs, so the callback already sees the new count.
    if (ok) DataHelper::SetAwardHintCount(DataHelper::GetAwardHintCount() + 1, true);
    if (onFinish) onFinish(ok);
    if (room)
      RaiseHint(*room, ok ? PaintHintArgs::HintResult::HintSuccess_WatchAdSuccess
                          : PaintHintArgs::HintResult::HintFailed_WatchAdFailed);
  });
}

void LV_DrawHint::OnPopVideoClick(std::shared_ptr<PopVideoClickArgs> args) {
  if (!args) return;
  // Copied now because the video's callback needs the name later, when the manager may have moved
  // on or be gone. Without a manager the report carries an empty name.
  const std::string picNameID = m_PaintController ? m_PaintController->currentPicNameID() : std::string();
  ReportImageClick(StatisticsKinds::FeatureType::pos2_btnClick, picNameID);
  PaintAdGate& ads = PaintAdGate::Get();
  ads.videoOffered(PaintVideoOffer::HintPopup);
  if (!ads.canWatchVideo()) {
    ads.hintPopupVideo(PaintHintVideoOutcome::NotReady);
    if (args->onPlayVideo) args->onPlayVideo(false);
    return;
  }
  ads.hintPopupVideo(PaintHintVideoOutcome::Shown);
  // Captures args and the name but not this, so it still works if the component is destroyed
  // during the video.
  ads.watchVideo([args, picNameID](bool ok) {
    if (!ok) {
      if (args->onPlayVideo) args->onPlayVideo(false);
      return;
    }
    // Runs before the hints are added, so the handler must not expect the new total yet: with 1
    // hint and a count of 2, it still reads 1 and the next line stores 3.
    if (args->onPlayVideo) args->onPlayVideo(true);
    DataHelper::SetAwardHintCount(DataHelper::GetAwardHintCount() + args->count, true);
    ReportImageClick(StatisticsKinds::FeatureType::pos2, picNameID);
    PaintAdGate::Get().hintPopupVideo(PaintHintVideoOutcome::Rewarded);
  });
}
