/*
 * Finds a room's centre cell in the current picture and lets the paint manager convert it to a
 * world or screen position.
 */
#include "paint/session/LV_DrawTool.h"

#include "paint/session/LV_DrawMgr.h"

namespace {

// Looks the manager up without creating one. The outputs may be used only when this returns true;
// the width is checked before the cell index is split into column and row.
bool RoomCentre(int roomID, LV_DrawMgr*& mgr, int& gx, int& gy) {
  mgr = LV_DrawMgr::InstanceNotAutoCreate();
  if (!mgr) return false;
  const LV_DrawTextureDataPtr data = mgr->GetCurrentPaintTextureData();
  if (!data || !data->gridData || data->gridData->width <= 0) return false;
  const RoomPtr room = data->GetRoom(roomID);
  if (!room) return false;
  gx = data->gridData->GetGX(room->centerGrid);
  gy = data->gridData->GetGY(room->centerGrid);
  return true;
}

}  // namespace

engine::Vector3 LV_DrawTool::GetRoomWorldPos(int roomID) {
  LV_DrawMgr* mgr = nullptr;
  int gx = 0, gy = 0;
  if (!RoomCentre(roomID, mgr, gx, gy)) return {};
  return mgr->GridPosToWorldPos(gx, gy);
}

engine::Vector2 LV_DrawTool::GetRoomScreenPos(int roomID) {
  LV_DrawMgr* mgr = nullptr;
  int gx = 0, gy = 0;
  if (!RoomCentre(roomID, mgr, gx, gy)) return {};
  return mgr->GridPosToScreenPos(gx, gy);
}
