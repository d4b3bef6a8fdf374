#pragma once

// One button of the paint screen's tool bar. For now only the tool kinds, which the content configuration orders.
class PaintToolbarItem {
 public:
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
};
