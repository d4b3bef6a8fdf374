#pragma once

#include <array>
#include <functional>
#include <string>

#include "engine/core/vector.h"
#include "engine/render/render_target.h"
#include "paint/replay/LV_DrawPlaybackData.h"
#include "paint/replay/LV_DrawPlaybackDef.h"

// The screens' door to the replay (LV_DrawPlaybackMgr). Every call that cannot be served (no replay singleton, an
// unknown picture, another picture prepared) still calls its completion: Preprocess with false, Play its callback,
// PlayAndRecord the parameters' onAllFinish with 0 frames. Main thread.
class LV_DrawPlaybackHelper {
 public:
  // How the UI places a world point of the paint camera (main camera) in its own world space; the UI framework sets
  // it. Without it the corners are the zero vector, as without a UI camera.
  static inline std::function<engine::Vector3(engine::Vector3 worldPos)> transformWorldPosToUIWorldPos;

  static void Preprocess(const std::string& picNameID, std::function<void(bool ok)> onFinish);
  // Loads the picture's data (high priority, no update check) and prepares the replay of that kind.
  static void Preprocess(const std::string& picNameID, LV_DrawPlaybackDef playbackType,
                         std::function<void(bool ok)> onFinish);
  // Only for the prepared picture; capture off.
  static void Play(const std::string& picNameID, std::function<void()> onFinish);
  // Only for the prepared picture, in Ready: capture on with these parameters (ignored when null), then Play.
  static void PlayAndRecord(const std::string& picNameID, LV_DrawPlaybackDataPtr recordContextData);
  static void PlayToEnd();
  static void BreakAndResetPlayback();
  static engine::RenderTargetPtr GetPlaybackTexture();
  // The four corners of the paint manager's picture (bottom-left, top-left, top-right, bottom-right) in UI world
  // space; throws std::runtime_error when there is no paint manager.
  static std::array<engine::Vector3, 4> ConvertScenePaintTexCornerToUIPos();
};
