/*
 * Uploads the written part of a CPU pixel array to a texture. Writes only widen the dirty bounds;
 * ApplyIfNeed turns them into a rectangle, resets them, has the subclass copy those pixels through
 * CopyToTexture and then applies the rectangle to the texture.
 */
#include "paint/model/PaintTexture.h"

#include <algorithm>
#include <cstring>

void PaintTexture::CreateTexture(int width, int height, engine::TextureFormat format, const std::string& name) {
  m_TargetTex = engine::Texture2D::Create(width, height, format, false, name);
  m_TargetTex->SetFilterMode(engine::FilterMode::Bilinear);
  m_TargetTex->SetWrapMode(engine::WrapMode::Clamp);
  // The texture's CPU copy is written only when this object uploads, so it can be the image the samplers read:
  // one full-size buffer and one copy per upload fewer.
  m_TargetTex->ShareDeviceImageWithCpuCopy();
  m_Width = m_TargetTex->width();
  m_Height = m_TargetTex->height();
}

PaintTexture::~PaintTexture() {
  // The derived part is already gone here and DropArray is pure virtual, so the destructor handles
  // the texture itself instead of calling Dispose.
  if (!m_IsDisposed && m_TargetTex && m_NeedDestroyTex) m_TargetTex->Destroy();
}

bool PaintTexture::ApplyIfNeed() {
  if (m_IsDisposed || !m_IsDirty) return false;
  // Cleared before the texture check, so with a missing or dead texture the object stays clean
  // until the next write.
  m_IsDirty = false;
  if (!m_TargetTex || !m_TargetTex->alive()) return false;
  if (m_SameAsTexture) {
    m_DirtyMin = std::numeric_limits<std::int64_t>::max();
    m_DirtyMax = -1;
    m_DirtyWholeRows = false;
    m_DirtyLeft = std::numeric_limits<int>::max();
    m_DirtyRight = -1;
    return true;
  }
  const std::int64_t count = static_cast<std::int64_t>(m_Width) * m_Height;
  // SetDirty leaves the maximum at the largest 64-bit value; clamping brings it down to the last
  // pixel.
  const std::int64_t first = std::clamp<std::int64_t>(m_DirtyMin, 0, count - 1);
  const std::int64_t last = std::clamp<std::int64_t>(m_DirtyMax, 0, count - 1);
  // A right edge below the left one means no scope has declared columns since the last reset.
  const bool wholeRows = m_DirtyWholeRows || m_DirtyRight < m_DirtyLeft;
  const int left = wholeRows ? 0 : std::clamp(m_DirtyLeft, 0, m_Width - 1);
  const int right = wholeRows ? m_Width - 1 : std::clamp(m_DirtyRight, 0, m_Width - 1);
  // The bounds are reset to an inverted range, so the next write sets both ends.
  m_DirtyMin = std::numeric_limits<std::int64_t>::max();
  m_DirtyMax = -1;
  m_DirtyWholeRows = false;
  m_DirtyLeft = std::numeric_limits<int>::max();
  m_DirtyRight = -1;
  if (last < first) return true;
  // The rows between the lowest and the highest written pixel; within them whole rows, or only the declared columns.
  const int row0 = static_cast<int>(first / m_Width), row1 = static_cast<int>(last / m_Width);
  if (wholeRows) {
    CopyToTexture(static_cast<std::int64_t>(row0) * m_Width, static_cast<std::int64_t>(row1 + 1) * m_Width - 1);
  } else {
    // With width 100, indices 250 to 430 written and columns 20 to 60 declared, rows 2 to 4 are
    // copied as 220-260, 320-360 and 420-460.
    for (int row = row0; row <= row1; ++row) {
      const std::int64_t base = static_cast<std::int64_t>(row) * m_Width;
      CopyToTexture(base + left, base + right);
    }
  }
  m_LastUpload = UploadRect{left, row0, right - left + 1, row1 - row0 + 1};
  m_TargetTex->ApplyRect(left, row0, right - left + 1, row1 - row0 + 1, false);
  return true;
}

void PaintTexture::Dispose() {
  if (m_IsDisposed) return;
  if (m_TargetTex && m_NeedDestroyTex) m_TargetTex->Destroy();
  m_TargetTex.reset();
  DropArray();
  m_IsDisposed = true;
}

void PaintTexture::CopyRawRange(const std::uint8_t* array, std::int64_t first, std::int64_t last) {
  std::span<std::uint8_t> raw = m_TargetTex->GetRawTextureData();
  if (raw.empty()) return;
  const int bpp = engine::pixel::BytesPerPixel(m_TargetTex->format());
  // Both ends are inclusive, hence the + 1: at 2 bytes per pixel, pixels 3 to 5 are 6 bytes from
  // offset 6.
  std::memcpy(raw.data() + first * bpp, array + first * bpp, static_cast<std::size_t>(last - first + 1) * bpp);
}
