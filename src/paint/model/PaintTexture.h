#pragma once

#include <cstdint>
#include <limits>
#include <string>

#include "engine/render/texture2d.h"

// What the paint textures share: a device texture paired with a CPU-side pixel array that is written many thousands
// of times per tap. A write stores into the array and widens the dirty index range; `ApplyIfNeed` uploads, at most
// once a frame, only the rows between the lowest and highest index written (the whole texture after `SetDirty`).
// Writes made inside a ColumnScope (a room whose column range the writer knows) keep the upload to the rectangle of
// those columns; any other write widens it to whole rows.
class PaintTexture {
 public:
  // A texture this object made is destroyed with it even when Dispose was never called.
  virtual ~PaintTexture();
  PaintTexture(const PaintTexture&) = delete;
  PaintTexture& operator=(const PaintTexture&) = delete;

  // For bulk writes through the referenced array: the next upload copies everything.
  void SetDirty() {
    m_SameAsTexture = false;
    m_IsDirty = true;
    m_DirtyMin = 0;
    m_DirtyMax = std::numeric_limits<std::int64_t>::max();
    m_DirtyWholeRows = true;
  }
  // While alive, the texture's writes are declared to lie within columns left..right.
  class ColumnScope {
   public:
    ColumnScope(PaintTexture& tex, int left, int right) : m_Tex(tex) {
      m_Tex.m_InColumnScope = true;
      if (left < m_Tex.m_DirtyLeft) m_Tex.m_DirtyLeft = left;
      if (right > m_Tex.m_DirtyRight) m_Tex.m_DirtyRight = right;
    }
    ~ColumnScope() { m_Tex.m_InColumnScope = false; }
    ColumnScope(const ColumnScope&) = delete;
    ColumnScope& operator=(const ColumnScope&) = delete;

   private:
    PaintTexture& m_Tex;
  };
  // The rectangle the last upload copied (x, y, width, height), for tests and benchmarks.
  struct UploadRect {
    int x = 0, y = 0, width = 0, height = 0;
  };
  const UploadRect& lastUpload() const { return m_LastUpload; }
  // False when disposed or clean; otherwise uploads (no mipmaps), clears the flag and returns true.
  bool ApplyIfNeed();
  // Destroys the texture if this object owns it, drops it and the CPU array; later uploads are no-ops.
  virtual void Dispose();

  const engine::Texture2DPtr& GetTexture() const { return m_TargetTex; }
  int width() const { return m_Width; }
  int height() const { return m_Height; }
  bool isDirty() const { return m_IsDirty; }
  bool isDisposed() const { return m_IsDisposed; }

 protected:
  PaintTexture() = default;
  // Makes the texture every kind uses: bilinear, clamped, no mipmap chain.
  void CreateTexture(int width, int height, engine::TextureFormat format, const std::string& name);
  void MarkWritten(std::int64_t index) {
    m_SameAsTexture = false;
    m_IsDirty = true;
    if (!m_InColumnScope) m_DirtyWholeRows = true;
    if (index < m_DirtyMin) m_DirtyMin = index;
    if (index > m_DirtyMax) m_DirtyMax = index;
  }
  // Copies pixels [first, last] of the CPU array into the texture's CPU copy.
  virtual void CopyToTexture(std::int64_t first, std::int64_t last) = 0;
  virtual void DropArray() = 0;
  // CopyToTexture of the kinds whose array already is in the texture's byte layout.
  void CopyRawRange(const std::uint8_t* array, std::int64_t first, std::int64_t last);

  engine::Texture2DPtr m_TargetTex;
  int m_Width = 0;
  int m_Height = 0;
  bool m_IsDirty = true;  // a new object starts dirty, so its first ApplyIfNeed uploads
  bool m_IsDisposed = false;
  bool m_NeedDestroyTex = true;  // false when the texture was given by the owner
  // The array and the texture are known to hold the same pixels (both made zeroed, nothing written since): the first
  // upload then copies nothing, though it still reports an upload.
  bool m_SameAsTexture = false;

 private:
  std::int64_t m_DirtyMin = 0;
  std::int64_t m_DirtyMax = std::numeric_limits<std::int64_t>::max();
  bool m_DirtyWholeRows = true;
  bool m_InColumnScope = false;
  int m_DirtyLeft = std::numeric_limits<int>::max();
  int m_DirtyRight = -1;
  UploadRect m_LastUpload;
};
