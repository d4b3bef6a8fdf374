#pragma once

#include <vector>

#include "engine/canvas/rect_transform.h"
#include "engine/core/behaviour.h"
#include "engine/core/handle.h"
#include "ui/lists/ScrollView.h"
#include "ui/lists/ScrollViewItem.h"

// Settings kept beside a ScrollView by its template; it has no operations of its own.
class ScrollViewController : public engine::Behaviour {
 public:
  float dragX = 0.f, dragY = 0.f;
  bool TransmitScrollEvent = true;
  bool TransmitTouchEvent = true;
  ScrollViewPadding padding;
  engine::Vector2 space;
  std::vector<engine::Handle<ScrollViewItem>> _itemList;
  int _viewCount = 0, _capacity = 0, _logicIndex = 0;
  engine::Vector2 _lastPos;
  engine::Handle<ScrollView> _scrollView;
  engine::Handle<engine::RectTransform> _itemRect;
  bool _isInit = false;
};
