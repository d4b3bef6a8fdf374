/*
 * Moves rooms and colour groups from the remaining lists to the finished ones as they are painted,
 * and raises the matching events. Initialize builds one shared object per room, held both by the
 * flat list and by its group, and OnPaintRoom moves that object in both places. The queries and
 * the progress value read the same lists. The remaining rooms must stay sorted by id, because
 * OnPaintRoom finds a room by binary search.
 */
#include "paint/model/LV_DrawRuntimeConfig.h"

#include <algorithm>

#include "framework/hubs/GameResponse.h"
#include "framework/hubs/HubEvent.h"

namespace {

engine::Color ToColor(engine::Color32 c) {
  return engine::Color{c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f};
}

template <class T>
std::vector<std::shared_ptr<T>> Listed(const std::vector<std::shared_ptr<T>>& list, bool cloneData) {
  // The returned vector is a new one either way, but without cloning its elements are still the
  // live objects.
  if (!cloneData) return list;
  std::vector<std::shared_ptr<T>> copy;
  copy.reserve(list.size());
  for (const auto& item : list) copy.push_back(item->Clone());
  return copy;
}

// Compares shared pointers, not ids, so a clone with the same id is not found. Erasing keeps the
// order of the items that stay.
template <class T>
bool RemoveById(std::vector<std::shared_ptr<T>>& list, const std::shared_ptr<T>& item) {
  auto it = std::find(list.begin(), list.end(), item);
  if (it == list.end()) return false;
  list.erase(it);
  return true;
}

}  // namespace

void LV_DrawRuntimeConfig::Initialize(const LV_DrawTextureData& data) {
  Clear();
  for (const auto& group : data.roomGroups) {
    auto g = std::make_shared<RuntimeRoomGroup>();
    g->groupID = group->groupID;
    g->color = ToColor(group->color);
    for (const auto& room : group->rooms) {
      auto r = std::make_shared<RuntimeRoom>();
      r->roomID = room->roomID;
      r->color = ToColor(room->color);
      // The same object goes into all three lists; OnPaintRoom depends on that when it looks for
      // the room by pointer inside its group.
      _remainRooms.push_back(r);
      g->remainRooms.push_back(r);
      g->allRooms.push_back(r);
    }
    auto byId = [](const RuntimeRoomPtr& a, const RuntimeRoomPtr& b) { return a->roomID < b->roomID; };
    std::stable_sort(g->remainRooms.begin(), g->remainRooms.end(), byId);
    std::stable_sort(g->allRooms.begin(), g->allRooms.end(), byId);
    _remainGroups.push_back(g);
  }
  std::stable_sort(_remainGroups.begin(), _remainGroups.end(),
                   [](const RuntimeRoomGroupPtr& a, const RuntimeRoomGroupPtr& b) { return a->groupID < b->groupID; });
  // Rooms were appended group by group, for example 4, 9, 2, so they can only be put in order once
  // all groups are in. The lower_bound in OnPaintRoom needs this order.
  std::stable_sort(_remainRooms.begin(), _remainRooms.end(),
                   [](const RuntimeRoomPtr& a, const RuntimeRoomPtr& b) { return a->roomID < b->roomID; });
}

void LV_DrawRuntimeConfig::Detach() {
  // Both answers are taken before either function is replaced, then frozen in lambdas that return
  // the stored value. Without a name function the frozen name is empty.
  std::string name = currentPicNameID ? currentPicNameID() : std::string();
  const bool wallpaper = IsWallpaper();
  currentPicNameID = [name = std::move(name)] { return name; };
  currentIsWallpaper = [wallpaper] { return wallpaper; };
}

void LV_DrawRuntimeConfig::Clear() {
  _remainRooms.clear();
  _remainGroups.clear();
  _finishedRooms.clear();
  _finishedGroups.clear();
  _hasAlreadyHighlightRoomGroupIDs.clear();
}

// Finished rooms lie in the order they were painted, not by id, so this is a linear scan.
bool LV_DrawRuntimeConfig::IsPainted(const Room& room) const {
  return std::any_of(_finishedRooms.begin(), _finishedRooms.end(),
                     [&](const RuntimeRoomPtr& r) { return r->roomID == room.roomID; });
}

bool LV_DrawRuntimeConfig::OnHighlightRoomGroup(int groupID) {
  auto& ids = _hasAlreadyHighlightRoomGroupIDs;
  if (std::find(ids.begin(), ids.end(), groupID) != ids.end()) return true;
  ids.push_back(groupID);
  return false;
}

void LV_DrawRuntimeConfig::OnPaintRoom(const Room& room, PaintResultType result, const PaintParamsInfo& info,
                                       bool callEvent) {
  // An unsuccessful attempt changes no list; it is at most reported.
  if (result != PaintResultType::Success) {
    if (callEvent) _CallPaintRoomEvent(room, result, info);
    return;
  }
  // _remainRooms is sorted by id: a binary search keeps a tap cheap on pictures with many rooms.
  auto it = std::lower_bound(_remainRooms.begin(), _remainRooms.end(), room.roomID,
                             [](const RuntimeRoomPtr& r, std::int32_t id) { return r->roomID < id; });
  if (it == _remainRooms.end() || (*it)->roomID != room.roomID) return;  // already painted: nothing, no event
  // Copied before the erase, which invalidates the iterator and drops the list's own reference to
  // the room.
  RuntimeRoomPtr runtimeRoom = *it;
  _remainRooms.erase(it);
  _finishedRooms.push_back(runtimeRoom);
  bool groupFinished = false;
  if (RuntimeRoomGroupPtr group = GetRemainGroup(room.groupID)) {
    if (RemoveById(group->remainRooms, runtimeRoom)) group->paintedRooms.push_back(runtimeRoom);
    // The last room of a colour moves its group as well: with rooms 2 and 4, painting 2 leaves one
    // remaining, and painting 4 empties the list and finishes the group.
    if (group->remainRooms.empty()) {
      _finishedGroups.push_back(group);
      RemoveById(_remainGroups, group);
      groupFinished = true;
    }
  }
  if (!callEvent) return;
  // Events go out after the lists are updated, so a handler that queries the model already finds
  // the room finished. The room event comes before the group event.
  _CallPaintRoomEvent(room, PaintResultType::Success, info);
  if (groupFinished)
    RaiseEvent(GameResponse::Paint::onFinishRoomGroup, [&](FinishRoomGroupArgs& a) {
      a.groupID = room.groupID;
      a.runtimeData = weak_from_this().lock();
    });
}

void LV_DrawRuntimeConfig::_CallPaintRoomEvent(const Room& room, PaintResultType result, const PaintParamsInfo& info) {
  RaiseEvent(GameResponse::Paint::onPaintRoom, [&](PaintRoomArgs& a) {
    a.result = result;
    a.picNameID = currentPicNameID ? currentPicNameID() : std::string();
    a.roomID = room.roomID;
    a.groupID = room.groupID;
    a.triggerdWorldPos = info.triggeredWorldPos;
    a.triggeredScreenPos = info.triggeredScreenPos;
    a.isPaintAllGroup = info.isPaintAllGroup;
    // Yields null when no shared pointer owns this object, where shared_from_this() would throw.
    a.runtimeData = weak_from_this().lock();
  });
}

std::vector<RuntimeRoomPtr> LV_DrawRuntimeConfig::GetRemainRooms(bool cloneData) const {
  return Listed(_remainRooms, cloneData);
}
std::vector<RuntimeRoomGroupPtr> LV_DrawRuntimeConfig::GetRemainGroups(bool cloneData) const {
  return Listed(_remainGroups, cloneData);
}
std::vector<RuntimeRoomPtr> LV_DrawRuntimeConfig::GetFinishedRooms(bool cloneData) const {
  return Listed(_finishedRooms, cloneData);
}
std::vector<RuntimeRoomGroupPtr> LV_DrawRuntimeConfig::GetFinishedGroups(bool cloneData) const {
  return Listed(_finishedGroups, cloneData);
}

RuntimeRoomPtr LV_DrawRuntimeConfig::GetRoom(std::int32_t roomID) const {
  for (const auto& r : _finishedRooms)
    if (r->roomID == roomID) return r;
  for (const auto& r : _remainRooms)
    if (r->roomID == roomID) return r;
  return nullptr;
}

RuntimeRoomGroupPtr LV_DrawRuntimeConfig::GetRoomGroup(std::int32_t groupID) const {
  for (const auto& g : _finishedGroups)
    if (g->groupID == groupID) return g;
  return GetRemainGroup(groupID);
}

RuntimeRoomGroupPtr LV_DrawRuntimeConfig::GetRemainGroup(std::int32_t groupID) const {
  for (const auto& g : _remainGroups)
    if (g->groupID == groupID) return g;
  return nullptr;
}

float LV_DrawRuntimeConfig::CalculateTotalPaintProgress() const {
  const std::size_t finished = _finishedRooms.size();
  const std::size_t total = finished + _remainRooms.size();
  // A model without rooms reports 0, which also avoids dividing by zero.
  if (total == 0) return 0;
  // The cap keeps a nearly finished picture from rounding up to complete: 999 of 1000 rooms gives
  // 0.998 instead of 0.999, while 500 of 1000 stays 0.5.
  if (finished < total) return std::min(static_cast<float>(finished) / static_cast<float>(total), 0.998f);
  return 1;
}
