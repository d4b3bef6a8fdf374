#include "picture_room/scene/WallPicData.h"

#include "engine/core/log.h"
#include "engine/core/scene_object.h"

void WallPicData::Awake() {
  // The animator is authored on the wall itself; a template that names none still opens its own.
  if (!m_unlockAnimator)
    m_unlockAnimator = engine::Handle<engine::Animator>(sceneObject()->GetComponent<engine::Animator>());
}

void WallPicData::PlayUnLock() {
  engine::Animator* animator = m_unlockAnimator.Get();
  if (!animator) {
    engine::WriteLog(engine::LogType::Warning, "WallPicData: wall " + std::to_string(wallID) + " has no animator");
    return;
  }
  animator->Play(kOpenState);
}
