#pragma once

#include "paint/model/RoomGroupSortType.h"

// When the selected colour's highlight blinks.
enum class RoomGroupHighlightBlinkType { Once = 0, EveryTimeNotSame = 1, EveryTime = 2 };

// Paint settings shared by the paint engine; the app shell sets the last two before each start.
struct LV_DrawSetting {
  static inline bool AllowPaintTween = true;
  static inline RoomGroupSortType roomGroupSortType = static_cast<RoomGroupSortType>(2);
  static inline RoomGroupHighlightBlinkType roomGroupHighlightBlinkType = RoomGroupHighlightBlinkType::EveryTime;
};
