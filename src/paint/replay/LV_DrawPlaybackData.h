#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace engine {
class Texture;
}

// The capture parameters a screen hands to a recorded replay. The two editor-test fields are not read.
struct LV_DrawPlaybackData {
  // The shorter side of a recorded frame.
  static constexpr std::int32_t kFrameShortSide = 512;

  std::int32_t width = kFrameShortSide;
  std::int32_t height = kFrameShortSide;
  std::int32_t maxFrameCount = 100;
  std::string saveFolderPath_forEditorTest;
  bool shouldWriteFile_forEditorTest = false;
  // Progress 0..1 after each written frame.
  std::function<void(float progress)> onFrame;
  // Once, when the recording is over: the frames expected, or the frames really written when a write failed.
  std::function<void(std::int32_t frameCount)> onAllFinish;
  // Set by the recorder before onAllFinish when a frame file could not be written.
  bool writeFailed = false;

  // The frame size from the replay's render target: its shape with the shorter side 512 (floor of the longer);
  // 512 x 512 without a target of non-zero size.
  void InitDefaultParams(const std::shared_ptr<engine::Texture>& playbackTarget);
};

using LV_DrawPlaybackDataPtr = std::shared_ptr<LV_DrawPlaybackData>;
