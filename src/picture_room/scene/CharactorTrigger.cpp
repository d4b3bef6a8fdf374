/*
 * Decides which wall or frame the walker is dealing with and passes it to the room manager.
 * Entering a trigger box looks for wall data first, then frame data, and applies the facing test;
 * leaving the box reports the exit and clears the matching flag. The two flags are the state
 * shared between the events: a faced frame shuts out walls, and either one shuts out further
 * frames until it is cleared.
 */
#include "picture_room/scene/CharactorTrigger.h"

#include <algorithm>
#include <cmath>

#include "content/agents/LV_PlayerConfigAgent.h"
#include "content/catalogue/DataManager.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/physics/layers.h"
#include "framework/hubs/LorviResponse.h"
#include "picture_room/RoomManager.h"
#include "picture_room/scene/CharactorController.h"
#include "picture_room/scene/RoomPicData.h"
#include "picture_room/scene/WallPicData.h"

void CharactorTrigger::Awake() {
  const int layer = engine::Layers::NameToLayer(kTriggerLayer);
  if (layer >= 0) sceneObject()->SetLayer(layer);
  engine::Handle<CharactorTrigger> self(this);
  // Unlocking a wall ends the contact without waiting for an exit event. Were the flag left set,
  // frames would go on being ignored.
  m_connections.push_back(LorviResponse::OnWallUnLock.Connect([self] {
    if (CharactorTrigger* t = self.Get()) t->isWallTriggering = false;
  }));
}

void CharactorTrigger::OnDestroy() { m_connections.clear(); }

// Looking straight at a wall, the walker's forward runs against the object's up axis, giving a dot
// product of -1 and 180 degrees. Walking along the wall gives 90, which still counts as facing;
// looking away from it gives 0.
float CharactorTrigger::AngleTo(const engine::Transform& object) const {
  // The walker's forward: the body that carries this trigger (its own when it is none's child).
  const engine::Transform* walker = transform();
  if (engine::Transform* p = walker->parent(); p && p->sceneObject()->GetComponent<CharactorController>()) walker = p;
  // Rounding can push the product of two unit vectors slightly past 1 or -1, where acos gives NaN
  // and the comparison with the facing limit would fail.
  const float dot = std::clamp(engine::Vector3::Dot(object.up(), walker->forward()), -1.f, 1.f);
  return std::acos(dot) * 180.f / 3.14159265358979f;
}

void CharactorTrigger::OnTriggerEnter(engine::Collider* other) {
  if (!other) return;
  engine::SceneObject* obj = other->sceneObject();
  RoomManager* manager = RoomManager::InstanceNotAutoCreate();
  if (!obj || !manager) return;
  // An object with wall data is dealt with here and goes no further, whether or not it was
  // reported.
  if (WallPicData* wall = obj->GetComponent<WallPicData>()) {
    if (!isHangTriggering && AngleTo(*obj->transform()) >= kFacingDegrees) {
      isWallTriggering = true;
      manager->OnTriggerEnterWall(wall);
    }
    return;
  }
  RoomPicData* frame = obj->GetComponent<RoomPicData>();
  if (!frame || isHangTriggering || isWallTriggering || AngleTo(*obj->transform()) < kFacingDegrees) return;
  isHangTriggering = true;
  // Assume there is nothing to take down. The value turns false only when the player's record for
  // this position names a picture; no player, no records or an empty name leave it true.
  bool hideRemove = true;
  DataManager* data = DataManager::InstanceNotAutoCreate();
  if (LV_PlayerConfigAgent* player = data ? data->playerDataProxy() : nullptr) {
    if (RoomPositions* records = player->GetAllPicInfoInRoom(manager->GetCurrentRoomName())) {
      const auto it = records->find(std::to_string(frame->posID));
      hideRemove = it == records->end() || it->second.picNameID.value_or("").empty();
    }
  }
  manager->OnTriggerEnterHang(frame, hideRemove);
}

// No facing test is made on leaving, so the manager may hear of an exit whose entry was not
// reported, and must cope with that.
void CharactorTrigger::OnTriggerExit(engine::Collider* other) {
  engine::SceneObject* obj = other ? other->sceneObject() : nullptr;
  RoomManager* manager = RoomManager::InstanceNotAutoCreate();
  if (!obj || !manager) return;
  if (RoomPicData* frame = obj->GetComponent<RoomPicData>()) {
    manager->OnTriggerExitHang(frame);
    isHangTriggering = false;
  } else if (WallPicData* wall = obj->GetComponent<WallPicData>()) {
    manager->OnTriggerExitWall(wall);
    isWallTriggering = false;
  }
}
