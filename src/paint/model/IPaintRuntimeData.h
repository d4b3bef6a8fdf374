#pragma once

#include <cstdint>
#include <vector>

#include "paint/model/RuntimeRoom.h"

// The read view of a painting's progress, handed to every paint event's listeners and to the paint screens. With
// cloneData false the lists are the model's live ones (read only); with true they are copies.
class IPaintRuntimeData {
 public:
  virtual ~IPaintRuntimeData() = default;
  virtual std::vector<RuntimeRoomPtr> GetRemainRooms(bool cloneData) const = 0;
  virtual std::vector<RuntimeRoomGroupPtr> GetRemainGroups(bool cloneData) const = 0;
  virtual std::vector<RuntimeRoomPtr> GetFinishedRooms(bool cloneData) const = 0;
  virtual std::vector<RuntimeRoomGroupPtr> GetFinishedGroups(bool cloneData) const = 0;
  virtual RuntimeRoomPtr GetRoom(std::int32_t roomID) const = 0;
  virtual RuntimeRoomGroupPtr GetRoomGroup(std::int32_t groupID) const = 0;
  // 0..1; 1 only once every room is painted (at most 0.998 while one remains).
  virtual float CalculateTotalPaintProgress() const = 0;
  virtual bool IsWallpaper() const = 0;
};
