#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/hubs/HubEnums.h"
#include "paint/model/IPaintRuntimeData.h"
#include "paint/model/LV_DrawTextureData.h"
#include "paint/model/PaintCheckResult.h"

// The painting's progress: which rooms and colours remain and which are finished. Judges each tap outcome into the
// paint-room and colour-finished events. Main thread only; the processing worker never touches it.
//
// The paint manager owns it through a shared pointer and hands that out in the paint events, so a handler may keep
// it: the manager starts every session on a new one and detaches the old one, which then keeps the ended session's
// last state. A model that no shared pointer owns (a test's) raises its events with no runtime data.
class LV_DrawRuntimeConfig final : public IPaintRuntimeData, public std::enable_shared_from_this<LV_DrawRuntimeConfig> {
 public:
  // Who is painting, for the event payloads and IsWallpaper (the paint manager sets these).
  std::function<std::string()> currentPicNameID;
  std::function<bool()> currentIsWallpaper;

  void Initialize(const LV_DrawTextureData& data);
  void Clear();
  // Stops following the painter: the picture name and the wallpaper answer stay as they are now.
  void Detach();
  bool IsPainted(const Room& room) const;
  bool HasPaintedRoom() const { return !_finishedRooms.empty(); }
  bool IsFinishAll() const { return _remainRooms.empty() && _remainGroups.empty(); }
  // True when the colour had been highlighted before in this session; records it otherwise.
  bool OnHighlightRoomGroup(int groupID);
  void OnPaintRoom(const Room& room, PaintResultType result, const PaintParamsInfo& info, bool callEvent);

  std::vector<RuntimeRoomPtr> GetRemainRooms(bool cloneData) const override;
  std::vector<RuntimeRoomGroupPtr> GetRemainGroups(bool cloneData) const override;
  std::vector<RuntimeRoomPtr> GetFinishedRooms(bool cloneData) const override;
  std::vector<RuntimeRoomGroupPtr> GetFinishedGroups(bool cloneData) const override;
  RuntimeRoomPtr GetRoom(std::int32_t roomID) const override;
  RuntimeRoomGroupPtr GetRoomGroup(std::int32_t groupID) const override;
  float CalculateTotalPaintProgress() const override;
  bool IsWallpaper() const override { return currentIsWallpaper && currentIsWallpaper(); }

  // The remaining group with that id, or null.
  RuntimeRoomGroupPtr GetRemainGroup(std::int32_t groupID) const;

 private:
  void _CallPaintRoomEvent(const Room& room, PaintResultType result, const PaintParamsInfo& info);

  std::vector<RuntimeRoomPtr> _remainRooms;
  std::vector<RuntimeRoomGroupPtr> _remainGroups;
  std::vector<RuntimeRoomPtr> _finishedRooms;
  std::vector<RuntimeRoomGroupPtr> _finishedGroups;
  std::vector<int> _hasAlreadyHighlightRoomGroupIDs;
};
