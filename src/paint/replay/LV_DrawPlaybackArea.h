#pragma once

#include <vector>

#include "engine/render/material.h"
#include "engine/render/rect.h"
#include "engine/render/render_target.h"

// The part of the replayed picture that changed since it was last drawn: rectangles in picture pixels (the paint
// texture's), or everything. The replay redraws only these parts of its target and of the captured frames: a
// frame of a large picture changes a few rooms, and drawing the whole target every frame cost most of a recording.
// The material is the same and each rectangle is the matching part of the full-target quad, so the picture is the
// full pass's up to the rounding of the interpolated coordinates (one level in a few pixels).
class LV_DrawPlaybackArea {
 public:
  // Beyond this share of the target a single full pass is cheaper than the rectangles.
  static constexpr float kFullPassShare = 0.5f;

  static LV_DrawPlaybackArea Everything() {
    LV_DrawPlaybackArea a;
    a.MarkAll();
    return a;
  }

  void SetPictureSize(int width, int height) {
    m_Width = width;
    m_Height = height;
  }
  void Add(const engine::RectInt& picturePixels) {
    if (!m_All && !picturePixels.empty()) m_Rects.push_back(picturePixels);
  }
  void Add(const LV_DrawPlaybackArea& other);
  void MarkAll() {
    m_All = true;
    m_Rects.clear();
  }
  void Clear() {
    m_All = false;
    m_Rects.clear();
  }
  bool all() const { return m_All; }
  bool empty() const { return !m_All && m_Rects.empty(); }
  const std::vector<engine::RectInt>& rects() const { return m_Rects; }

  // The rectangles in the pixels of a target of that size, grown by one pixel for the filter's reach and clipped;
  // empty when a full pass is due (everything, or most of the target).
  std::vector<engine::RectInt> TargetRects(int targetWidth, int targetHeight) const;
  // Draws the material's first pass over the area of the target (a full-target pass when due); the target is left
  // active, as a blit leaves it.
  void Draw(const engine::RenderTargetPtr& target, engine::Material& material) const;

 private:
  std::vector<engine::RectInt> m_Rects;
  bool m_All = false;
  int m_Width = 0;
  int m_Height = 0;
};
