#pragma once

// The kinds of the paint screen's tool-bar buttons, in the order of their pictograms. The content configuration
// orders them; the tool bar's item (paint_ui) re-exports the enumeration as its own.
namespace paint_toolbar {

enum class PaintToolbarEnum {
  setting = 0,
  music = 1,
  texture = 2,
  tips = 3,
  tips_get = 4,
  bucket_get = 5,
  zoom = 6,
  none = 7
};

}  // namespace paint_toolbar
