/*
 * Drives the hint and bucket tools by raising UI events and tapping a room's centre. Both
 * functions settle on a room and a colour, then tap while a PaintedRooms listener adds the painted
 * room ids to the caller's set, which the painting loop uses to skip those rooms. When something
 * they need is absent, they return early with the outcome as far as it got.
 */
#include "app/PaintRunAids.h"

#include <chrono>

#include "app/PaintRunTaps.h"
#include "engine/core/engine.h"
#include "framework/hubs/GameResponse.h"
#include "framework/hubs/HubEvent.h"
#include "framework/hubs/UIAction.h"
#include "framework/hubs/UIEventAction.h"
#include "paint/session/LV_DrawDragMgr.h"
#include "paint/session/LV_DrawMgr.h"
#include "engine/core/frame_pump.h"

namespace paint_run {
namespace {

constexpr int kGlideFrameBound = 3000;  // 3 s at least: the glide takes well under one

void Pick(int groupID) {
  RaiseEvent(UIAction::onClickColorBlock, [&](ClickColorBlockArgs& a) { a.groupId = groupID; });
}

void Tap(const LV_DrawMgr& mgr, const Room& room) { static_cast<void>(TapAt(RoomCentreOnScreen(mgr, room))); }

// Collects the rooms that successful paints report while it lives.
class PaintedRooms {
 public:
  // The handler keeps a reference to the set and to this object, so the set must outlive the
  // object.
  explicit PaintedRooms(std::set<int>& into)
      : connection_(GameResponse::Paint::onPaintRoom.Connect([&into, this](std::shared_ptr<PaintRoomArgs> a) {
          // A wrong colour or an already painted room is reported through the same event and must
          // not be counted.
          if (a->result != PaintResultType::Success) return;
          into.insert(a->roomID);
          ++count_;
        })) {}
  int count() const { return count_; }

 private:
  int count_ = 0;
  // Declared after count_, so it is destroyed first and the handler is gone before the counter it
  // writes to.
  engine::ScopedConnection connection_;
};

}  // namespace

HintOutcome UseHint(LV_DrawMgr& mgr, int groupID, std::set<int>& painted) {
  HintOutcome out;
  if (!mgr.dragCtrl() || !mgr.GetCurrentPaintTextureData()) return out;
  Pick(groupID);
  // Connected before the request is raised, because out.given is read straight after it: the
  // answer has to arrive during RaiseEvent.
  auto hint = GameResponse::Paint::onPaintHint.Connect([&out](std::shared_ptr<PaintHintArgs> a) {
    // Any other result leaves given false, so no room is looked up and the function ends without a
    // tap.
    out.given = a->result == PaintHintArgs::HintResult::HintSuccess_Free;
    out.roomID = a->roomID;
  });
  RaiseEvent(UIAction::onClickHelpGame, [&](ClickHelpGameArgs& a) { a.groupId = groupID; });
  const RoomPtr room = out.given ? mgr.GetCurrentPaintTextureData()->GetRoom(out.roomID) : nullptr;
  if (!room) return out;
  // The glide runs on the frame clock, which follows real time here. A tap during it would be refused.
  LV_DrawDragMgr* drag = mgr.dragCtrl();
  // If the glide outlasts the bound, the outcome says given but not painted, and the view is not
  // reset.
  if (!engine::PumpFramesUntil([drag] { return !drag->IsFocusTweening(); }, kGlideFrameBound,
                               std::chrono::milliseconds(1)))
    return out;
  PaintedRooms counter(painted);
  Tap(mgr, *room);
  out.painted = painted.count(room->roomID) > 0;
  engine::Engine::StepFrame();
  mgr.dragCtrl()->DoReset();  // the whole picture again for the taps that follow
  return out;
}

BucketOutcome UseBucket(LV_DrawMgr& mgr, std::set<int>& painted) {
  BucketOutcome out;
  const std::shared_ptr<const IPaintRuntimeData> progress = mgr.GetCurrentRuntimeData();
  if (!progress || !mgr.dragCtrl()) return out;
  RuntimeRoomGroupPtr largest;
  // The strict comparison keeps the first of equal groups: with 4, 9 and 9 rooms remaining, the
  // second group is chosen.
  for (const RuntimeRoomGroupPtr& g : progress->GetRemainGroups(false))
    if (!largest || g->remainRooms.size() > largest->remainRooms.size()) largest = g;
  if (!largest || largest->remainRooms.empty()) return out;
  const RoomPtr room = mgr.GetCurrentPaintTextureData()->GetRoom(largest->remainRooms.front()->roomID);
  if (!room) return out;
  out.groupID = largest->groupID;
  RaiseEvent(UIEventAction::onPaintRoomToolClose,
             [](PaintRoomToolCloseArgs& a) { a.closeReason = PaintRoomToolCloseArgs::PaintToolCloseReason::Use; });
  Pick(out.groupID);
  engine::Engine::StepFrame();
  // Connected just before the tap, so the count covers what this tap painted. The size of the set
  // would not do, as the caller may pass one that already holds rooms.
  PaintedRooms counter(painted);
  Tap(mgr, *room);
  out.rooms = counter.count();
  engine::Engine::StepFrame();
  return out;
}

}  // namespace paint_run
