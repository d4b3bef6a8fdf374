#pragma once

#include <cstdint>

#include "paint/model/RoomGroupSortType.h"

// When the selected colour's highlight blinks.
enum class RoomGroupHighlightBlinkType { Once = 0, EveryTimeNotSame = 1, EveryTime = 2 };

// Paint settings shared by the paint engine; the app shell sets the last two before each start.
struct LV_DrawSetting {
  static inline bool AllowPaintTween = true;
  static inline RoomGroupSortType roomGroupSortType = static_cast<RoomGroupSortType>(2);
  static inline RoomGroupHighlightBlinkType roomGroupHighlightBlinkType = RoomGroupHighlightBlinkType::EveryTime;
  // The most pixels a picture's line art or full-colour image may declare: the tall wallpaper format, the largest
  // picture there is. A larger one (a damaged or hostile file) is refused from its header, before it is decoded.
  static inline std::int64_t decodedPixelBudget = std::int64_t{2048} * 4096;
};
