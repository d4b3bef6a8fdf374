/*
 * Derives the size of recorded frames from the shape of the replay's target.
 */
#include "paint/replay/LV_DrawPlaybackData.h"

#include <cmath>

#include "engine/render/texture.h"

void LV_DrawPlaybackData::InitDefaultParams(const std::shared_ptr<engine::Texture>& playbackTarget) {
  // Without a usable target, width and height keep the values they had.
  if (!playbackTarget || playbackTarget->width() <= 0 || playbackTarget->height() <= 0) return;
  const float w = static_cast<float>(playbackTarget->width());
  const float h = static_cast<float>(playbackTarget->height());
  constexpr float kSide = static_cast<float>(kFrameShortSide);
  if (h > w) {
    width = kFrameShortSide;
    // A 1536 x 2048 target gives 2048 / 1536 * 512 = 682.67, so the height is 682.
    height = static_cast<std::int32_t>(std::floor(h / w * kSide));
  } else if (w > h) {
    height = kFrameShortSide;
    width = static_cast<std::int32_t>(std::floor(w / h * kSide));
  } else {
    width = height = kFrameShortSide;
  }
}
