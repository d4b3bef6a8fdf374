#pragma once

// Payload records of the UIEventAction hub (see GameResponseArgs.h for the conventions).

#include <functional>
#include <string>

#include "engine/core/handle.h"
#include "engine/core/scene_object.h"
#include "engine/core/vector.h"
#include "framework/hubs/HubEnums.h"

class EventConfig;  // an event configuration record (content)

struct PopVideoClickArgs {
  int count = 0;
  std::function<void(bool watched)> onPlayVideo;
};
struct PopVideoTimerEndArgs {
  int unUseCount = 0;  // the count after the increment: the first untouched offer reports 1
};
struct PaintRoomToolCloseArgs {
  enum class PaintToolCloseReason { Use = 0, UnUse = 1 };
  PaintToolCloseReason closeReason = PaintToolCloseReason::Use;
};
struct ShowRewardPanelArgs {};
struct ActivityRewardGetBtnClickArgs {
  const EventConfig* activityReward = nullptr;
};
struct FinishLoadChristmasActivityConfigArgs {
  bool isFinish = false;
};
struct ActivityPictureEnterArgs {
  std::string nameId;
  engine::Vector3 pos;
  engine::Handle<engine::SceneObject> go;
  ActivityPictureType picType = ActivityPictureType::Christmas;
};
struct ActivityPictureResumeArgs {
  std::string nameId;
  engine::Vector3 pos;
  engine::Handle<engine::SceneObject> go;
  ActivityPictureType picType = ActivityPictureType::Christmas;
};
struct UnLockActivityPictureArgs {
  std::string nameId;
  std::string configId;
  ActivityPictureType picType = ActivityPictureType::Christmas;
};
