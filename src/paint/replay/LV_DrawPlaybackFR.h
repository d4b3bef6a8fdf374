#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "engine/render/material.h"
#include "engine/render/render_target.h"
#include "engine/render/texture2d.h"
#include "paint/replay/LV_DrawPlaybackArea.h"
#include "paint/replay/LV_DrawPlaybackData.h"

// Captures the frames of a recorded replay as numbered JPEG files ("00000.jpg", "00001.jpg", ...) in the
// video-frame folder, from which the share video is made. The replay manager drives it: Begin when the replay
// starts, Render at the end of each frame in which the replay changed, Tick at the end of every frame (before
// Render), End(true) when the replay is over. Frames are drawn into one buffer while the one drawn a frame earlier
// is read back and written, so the read-back never waits for the frame being drawn. Main thread.
//
// A failed write stops the recording at that frame (its onFrame is still called); completion then reports the
// frames really written and marks the parameters' writeFailed, so a failure never reads as a full recording.
// Progress never passes 1, although the unpainted first frame makes one file more than the frames expected.
class LV_DrawPlaybackFR {
 public:
  enum class State { None = 0, Start = 1, StopByError = 2, WaitForFlush = 3 };

  // Frames are read back one frame after they were drawn.
  static constexpr bool kUseDoubleBuffer = true;
  static constexpr const char* kFrameFileNameFormat = "{0}.jpg";

  // The two render targets frames are drawn into: index 0 the front buffer, index 1 the back buffer. Each keeps
  // what changed since it was last drawn, so a frame redraws only that.
  class FrameRenderBuffer {
   public:
    // Keeps targets of that size (their marks cleared, their contents due for a full redraw), else makes new ones.
    void CheckBuffer(int width, int height);
    void Release();
    bool IsValid() const { return m_Buffers[0] && m_Buffers[1]; }
    void Swap();
    const engine::RenderTargetPtr& buffer(int index) const { return m_Buffers[index]; }
    bool dirty(int index) const { return m_DirtyFlags[index]; }
    void SetDirty(int index, bool dirty) { m_DirtyFlags[index] = dirty; }
    int bufferWidth() const { return m_Width; }
    int bufferHeight() const { return m_Height; }
    // Draws the front buffer up to date: what changed since it was drawn, everything the first time.
    void DrawFront(engine::Material& material, const LV_DrawPlaybackArea& changed);

   private:
    std::array<engine::RenderTargetPtr, 2> m_Buffers;
    std::array<bool, 2> m_DirtyFlags{false, false};
    std::array<LV_DrawPlaybackArea, 2> m_Stale;
    int m_Width = 0;
    int m_Height = 0;
  };

  // "00000.jpg" for frame 0: the number as at least five digits.
  static std::string FrameFileName(std::int32_t frame);

  // Nothing without parameters. Empties the frame folder, trims the video cache, sizes the frame texture and the
  // buffers to the parameters and starts at frame 0.
  void Begin();
  // Empties the frame folder (made when missing) and trims the video cache.
  void CheckFiles();
  // Draws the replay material into the front buffer and swaps (state Start only). `changed` is what the replay
  // changed since the last Render; the whole frame is drawn without it.
  void Render(engine::Material* playbackMat) { Render(playbackMat, LV_DrawPlaybackArea::Everything()); }
  void Render(engine::Material* playbackMat, const LV_DrawPlaybackArea& changed);
  // Start: reads back and writes the frame drawn one frame earlier. WaitForFlush: the same, then completion.
  void Tick();
  void End(bool isFinishCall);
  // Back to None at once, without completion (the replay was broken off).
  void ResetState() { m_State = State::None; }
  void ReleaseTex();
  void ReleaseBuffer();
  void Destroy();

  State state() const { return m_State; }
  std::int32_t frame() const { return m_Frame; }
  std::int32_t framesWritten() const { return m_FramesWritten; }
  const std::string& saveFolderPath() const { return m_SaveFolderPath; }
  const engine::Texture2DPtr& frameTexture() const { return m_FrameTex; }
  const FrameRenderBuffer& renderBuffer() const { return m_RenderBuffer; }

  LV_DrawPlaybackDataPtr recordContextData;
  // Frames expected: min(steps, maxFrameCount), set by the replay manager.
  std::int32_t totalFrameCount = 0;

 private:
  void CheckTex(int width, int height);
  void CreateFrame();
  void WriteFrame();
  void ReportAllFinish();

  FrameRenderBuffer m_RenderBuffer;
  engine::Texture2DPtr m_FrameTex;
  std::int32_t m_Frame = 0;
  std::int32_t m_FramesWritten = 0;
  std::string m_SaveFolderPath;
  bool m_ShouldWriteFile = true;
  State m_State = State::None;
};
