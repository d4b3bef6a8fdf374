/*
 * Indexes a picture's rooms by id and releases its shared data. GetRoom answers from the table
 * ProcessData builds, so ProcessData must run again after `rooms` changes.
 */
#include "paint/model/LV_DrawTextureData.h"

#include "engine/core/log.h"

void LV_DrawTextureData::ProcessData() {
  roomsDic.clear();
  for (const auto& room : rooms) {
    if (!room) continue;
    // emplace keeps the first room with an id; a later duplicate stays in `rooms` but GetRoom
    // never returns it.
    if (!roomsDic.emplace(room->roomID, room).second) {
      LOG_ERROR("LV_DrawTextureData: ProcessData(): duplicate room id " + std::to_string(room->roomID) + " in " +
                picNameID);
    }
  }
}

RoomPtr LV_DrawTextureData::GetRoom(std::int32_t roomID) const {
  const auto it = roomsDic.find(roomID);
  return it == roomsDic.end() ? nullptr : it->second;
}

void LV_DrawTextureData::Dispose() {
  gridData.reset();
  lineLayer.reset();
  roomGroups.clear();
  rooms.clear();
  roomsDic.clear();
  if (lineTexture) {
    if (isNewLineTex) {
      lineTexture->Destroy();
    } else if (releaseCachedLineTexture) {
      releaseCachedLineTexture(false);
    }
  }
  // Dropping the callback and the pointers means a second Dispose releases nothing twice.
  releaseCachedLineTexture = nullptr;
  lineTexture.reset();
  lineTextureColors = {};
  if (useOriginalPicColors && originalColorTex) originalColorTex->Destroy();
  originalColorTex.reset();
}
