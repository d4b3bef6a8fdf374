/*
 * Records a replay as numbered JPEG files. Begin prepares the folder, texture and buffers; Render
 * then draws the changed area into the front buffer, and Tick reads the pixels back and writes
 * them. End with a finish call leaves one more Tick to write the outstanding frame and report the
 * end, while End without it just stops. All of them steer by m_State, and recordContextData must
 * be set before Begin, which otherwise does nothing.
 */
#include "paint/replay/LV_DrawPlaybackFR.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "engine/render/render_target.h"
#include "engine/core/log.h"
#include "engine/io/files.h"
#include "engine/render/graphics.h"
#include "framework/StringFormat.h"
#include "storage/FileHelper.h"
#include "storage/FileUtil.h"
#include "storage/PathDefine.h"

// ---- FrameRenderBuffer ----

void LV_DrawPlaybackFR::FrameRenderBuffer::CheckBuffer(int width, int height) {
  // Buffers kept from an earlier recording hold its last pictures and new ones hold nothing
  // useful, so the first draw into each must cover everything.
  for (auto& stale : m_Stale) stale.MarkAll();
  if (IsValid() && m_Buffers[0]->alive() && m_Buffers[1]->alive() && m_Width == width && m_Height == height) {
    m_DirtyFlags = {false, false};
    return;
  }
  Release();
  for (auto& buffer : m_Buffers) {
    buffer = engine::RenderTarget::Create(width, height, 0, engine::TextureFormat::ARGB32, "playbackFrameBuffer");
    if (!buffer) continue;
    buffer->SetFilterMode(engine::FilterMode::Bilinear);
    buffer->SetWrapMode(engine::WrapMode::Clamp);
  }
  m_Width = width;
  m_Height = height;
}

void LV_DrawPlaybackFR::FrameRenderBuffer::Release() {
  for (auto& buffer : m_Buffers) engine::DestroyTarget(buffer);
  m_DirtyFlags = {false, false};
  m_Width = m_Height = 0;
}

void LV_DrawPlaybackFR::FrameRenderBuffer::Swap() {
  std::swap(m_Buffers[0], m_Buffers[1]);
  std::swap(m_DirtyFlags[0], m_DirtyFlags[1]);
  // A stale area describes what its own buffer lacks, so it has to move along with that buffer.
  std::swap(m_Stale[0], m_Stale[1]);
}

void LV_DrawPlaybackFR::FrameRenderBuffer::DrawFront(engine::Material& material, const LV_DrawPlaybackArea& changed) {
  // The change goes to both buffers although only the front one is drawn now; the other catches up
  // when it comes to the front. If room A changes, the buffers swap and room B changes, the second
  // draw covers A and B.
  for (auto& stale : m_Stale) stale.Add(changed);
  m_Buffers[0]->DiscardContents();
  m_Stale[0].Draw(m_Buffers[0], material);
  m_Stale[0].Clear();
}

// ---- LV_DrawPlaybackFR ----

std::string LV_DrawPlaybackFR::FrameFileName(std::int32_t frame) {
  char digits[16];
  // Frame 7 becomes 00007; the padding keeps the names in frame order when sorted as text, up to
  // 99999.
  std::snprintf(digits, sizeof digits, "%05d", static_cast<int>(frame));
  return FormatComposite(kFrameFileNameFormat, {digits});
}

void LV_DrawPlaybackFR::CheckFiles() {
  const std::string folder = PathDefine::GetVideoRecordFrameCacheFolderPath();
  // The folder is made at start-up; a recording must not lose its frames because it went missing since.
  // Without the folder every frame write fails and the recording reports it; old frames that stay are overwritten
  // by index, and a video cache that cannot be trimmed only takes room. Each failure is logged where it happens.
  if (FileUtil::CreateDirectoryIfNeed(folder)) static_cast<void>(FileUtil::DeleteFolderContentRecursive(folder));
  static_cast<void>(FileHelper::CheckVideoCacheFileAndDeleteSomeIfNeed());
}

void LV_DrawPlaybackFR::CheckTex(int width, int height) {
  if (m_FrameTex && m_FrameTex->alive() && m_FrameTex->width() == width && m_FrameTex->height() == height) return;
  ReleaseTex();
  m_FrameTex = engine::Texture2D::Create(width, height, engine::TextureFormat::RGB24, false, "playbackFrameTex");
}

void LV_DrawPlaybackFR::Begin() {
  if (!recordContextData) return;
  CheckFiles();
  CheckTex(recordContextData->width, recordContextData->height);
  m_RenderBuffer.CheckBuffer(recordContextData->width, recordContextData->height);
  m_ShouldWriteFile = true;
  m_SaveFolderPath = PathDefine::GetVideoRecordFrameCacheFolderPath();
  recordContextData->writeFailed = false;
  m_State = State::Start;
  m_Frame = 0;
  m_FramesWritten = 0;
}

void LV_DrawPlaybackFR::Render(engine::Material* playbackMat, const LV_DrawPlaybackArea& changed) {
  if (m_State != State::Start || !m_RenderBuffer.IsValid() || !m_FrameTex || !recordContextData || !playbackMat) return;
  {
    engine::ActiveTargetScope restore;
    m_RenderBuffer.DrawFront(*playbackMat, changed);
  }
  m_RenderBuffer.SetDirty(0, true);
  if (kUseDoubleBuffer) m_RenderBuffer.Swap();
}

void LV_DrawPlaybackFR::Tick() {
  if (m_State == State::Start) {
    CreateFrame();
  } else if (m_State == State::WaitForFlush) {
    CreateFrame();
    // Cleared before the report, so a callback that begins a new recording does not have its Start
    // state overwritten. A write that failed in the flush just above is still known through
    // writeFailed.
    m_State = State::None;
    ReportAllFinish();
  }
}

void LV_DrawPlaybackFR::End(bool isFinishCall) {
  if (m_State == State::None) return;
  // After a write error there is nothing to flush and Tick ignores this state, so the end has to
  // be reported from here.
  if (isFinishCall && m_State == State::StopByError) {
    m_State = State::None;
    ReportAllFinish();
    return;
  }
  m_State = isFinishCall ? State::WaitForFlush : State::None;
}

void LV_DrawPlaybackFR::ReportAllFinish() {
  if (!recordContextData || !recordContextData->onAllFinish) return;
  // Frames count from 0, so if the write of frame 40 is the first to fail, 40 files exist and 40
  // is reported.
  recordContextData->onAllFinish(recordContextData->writeFailed ? m_FramesWritten : totalFrameCount);
}

void LV_DrawPlaybackFR::CreateFrame() {
  if (!m_RenderBuffer.IsValid() || !m_FrameTex || !recordContextData) return;
  // With double buffering Render has already swapped, which puts the picture just drawn at index
  // 1.
  const int index = kUseDoubleBuffer ? 1 : 0;
  // Nothing was rendered since the last read: no duplicate file is written and the frame number
  // stays.
  if (!m_RenderBuffer.dirty(index)) return;
  {
    engine::ActiveTargetScope restore;
    engine::RenderTarget::setActive(m_RenderBuffer.buffer(index));
    m_FrameTex->ReadPixels({0, 0, m_FrameTex->width(), m_FrameTex->height()}, 0, 0, false);
  }
  m_RenderBuffer.SetDirty(index, false);
  WriteFrame();
  ++m_Frame;
}

void LV_DrawPlaybackFR::WriteFrame() {
  if (m_ShouldWriteFile && m_FrameTex && !m_SaveFolderPath.empty() && m_State != State::StopByError) {
    bool written = false;
    if (engine::files::DirExists(m_SaveFolderPath)) {
      const std::vector<std::uint8_t> jpeg = m_FrameTex->EncodeToJPG();
      written = !jpeg.empty() && FileUtil::WriteAllBytes(m_SaveFolderPath + FrameFileName(m_Frame), jpeg);
    }
    if (written) {
      ++m_FramesWritten;
    } else {
      LOG_WARNING("PaintPlaybackFrameRenderer: frame " + std::to_string(m_Frame) + " could not be written to " +
                  m_SaveFolderPath + "; the recording stops after " + std::to_string(m_FramesWritten) + " frames");
      m_State = State::StopByError;
      recordContextData->writeFailed = true;
    }
  }
  // Progress is reported even when the write failed. CreateFrame raises m_Frame only afterwards,
  // hence the + 1: index 24 of 100 gives 0.25. The clamp covers a replay that renders more frames
  // than expected.
  if (recordContextData->onFrame) {
    const float progress =
        totalFrameCount == 0 ? 0.0f : static_cast<float>(m_Frame + 1) / static_cast<float>(totalFrameCount);
    recordContextData->onFrame(std::clamp(progress, 0.0f, 1.0f));
  }
}

void LV_DrawPlaybackFR::ReleaseTex() {
  if (m_FrameTex) m_FrameTex->Destroy();
  m_FrameTex.reset();
}

void LV_DrawPlaybackFR::ReleaseBuffer() { m_RenderBuffer.Release(); }

void LV_DrawPlaybackFR::Destroy() {
  ReleaseTex();
  ReleaseBuffer();
}
