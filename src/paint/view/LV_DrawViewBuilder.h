#pragma once

class LV_DrawMgr;

// Builds the paint view in the active scene: the paint camera (main camera, orthographic, with LV_DrawCameraMgr),
// the gesture root (LV_DrawDragMgr), the paint manager under it and the picture quad (renderer and collider on the
// picture layer) under that, with the highlight patterns and the session's components beside the manager
// (collectibles, listener, hint, bucket). The design width of 10 world units fills a 1080-pixel-wide screen. Returns
// the manager.
struct LV_DrawViewBuilder {
  static constexpr int kPictureLayer = 8;
  static constexpr float kHighlightTiling = 24;  // pattern tiles across a square picture
  static LV_DrawMgr* Build();
};
