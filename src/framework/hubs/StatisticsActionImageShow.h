#pragma once

#include <string>

#include "engine/core/delegate.h"
#include "engine/core/handle.h"
#include "engine/core/scene_object.h"
#include "framework/hubs/HubEnums.h"

// Picture-funnel analytics sends, handled by the exposure centre. Main thread only.
struct StatisticsActionImageShow {
  static inline engine::Delegate<std::string, StatisticsImageFunnelOperationNormalType, std::string>
      onStatisticsImageShowNormalSend;  // picture id, step, extra
  static inline engine::Delegate<std::string, StatisticsImageFunnelOperationSpecialType, std::string>
      onStatisticsImageShowSpecialSend;
  static inline engine::Delegate<std::string, StatisticsStoryBookOperationType> onStatisticsStoryBookSend;
  static inline engine::Delegate<engine::Handle<engine::SceneObject>, StatisticsImageShowEventType>
      onInsertImageShowChecker;  // not raised

  static void ClearAll();
};
