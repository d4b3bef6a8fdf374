#pragma once

#include <any>
#include <functional>

#include "engine/canvas/rect_transform.h"
#include "engine/canvas/scroll_rect.h"
#include "engine/core/scene_object.h"

// Offsets around the laid-out children of a ScrollView.
struct ScrollViewPadding {
  int left = 0, right = 0, top = 0, bottom = 0;
};

// A scroll rectangle for one axis: lays its children out in a row or a column from the top-left corner, sizes the
// content to fit them, reports the direction of every content move above 0.1 units, and relays drags to the
// nearest enclosing ScrollView so that nested views share one gesture (a move across this view's axis goes only
// there).
class ScrollView : public engine::ScrollRect {
 public:
  static constexpr float kDirectionThreshold = 0.1f;
  using TouchCallback = std::function<void(engine::Vector2 last, engine::Vector2 current)>;

  std::function<void(engine::Vector2 position)> OnTouchScrollBegin;
  TouchCallback OnTouchScroll, OnTouchScrollEnd;
  TouchCallback OnScrollUp, OnScrollDown, OnScrollLeft, OnScrollRight;
  TouchCallback OnValueChanged;

  void Init();
  bool IsInit() const { return _isInit; }
  void Layout();

  float dragX() const { return _dragX; }
  void set_dragX(float v) { _dragX = v; }
  float dragY() const { return _dragY; }
  void set_dragY(float v) { _dragY = v; }
  bool transmitScrollEvent() const { return _transmitScrollEvent; }
  void set_transmitScrollEvent(bool v) { _transmitScrollEvent = v; }
  bool transmitTouchEvent() const { return _transmitTouchEvent; }
  void set_transmitTouchEvent(bool v) { _transmitTouchEvent = v; }
  engine::Vector2 firstChildAnchorPosition() const { return _firstChildAnchorPosition; }
  void set_firstChildAnchorPosition(engine::Vector2 v) { _firstChildAnchorPosition = v; }
  int firstChildLogicIndex() const { return _firstChildLogicIndex; }
  void set_firstChildLogicIndex(int v) { _firstChildLogicIndex = v; }
  engine::RectTransform* rectTransform();

  virtual void set_padding(ScrollViewPadding p);
  virtual ScrollViewPadding padding() const { return _padding; }
  virtual void set_paddingLeft(int v);
  virtual int paddingLeft() const { return _padding.left; }
  virtual void set_paddingTop(int v);
  virtual int paddingTop() const { return _padding.top; }
  virtual void set_paddingRight(int v) { _padding.right = v; }
  virtual int paddingRight() const { return _padding.right; }
  virtual void set_paddingBottom(int v) { _padding.bottom = v; }
  virtual int paddingBottom() const { return _padding.bottom; }
  virtual void set_space(engine::Vector2 v) { _space = v; }
  virtual engine::Vector2 space() const { return _space; }
  virtual void set_spaceX(float v) { _space.x = v; }
  virtual float spaceX() const { return _space.x; }
  virtual void set_spaceY(float v) { _space.y = v; }
  virtual float spaceY() const { return _space.y; }

  virtual void OnInit();
  virtual void InitContentRect();
  virtual void InitChildsRect();
  virtual void SetContentWidth(float w);
  virtual void SetContentHeight(float h);
  virtual void ClearAllItem();
  virtual engine::SceneObject* AddChild(engine::SceneObject* prefab, const std::any& data, bool isAdjustPos);
  virtual void OnBeforeLayout();
  virtual void OnLayout();
  virtual void OnAfterLayout() {}

  void on_begin_drag(engine::PointerEventData& e) override;
  void on_drag(engine::PointerEventData& e) override;
  void on_end_drag(engine::PointerEventData& e) override;

 protected:
  virtual void TouchScrollBegin(engine::Vector2 position);
  virtual void TouchScroll(engine::Vector2 last, engine::Vector2 current);
  virtual void TouchScrollEnd(engine::Vector2 last, engine::Vector2 current);
  virtual void __OnScrollUp(engine::Vector2 last, engine::Vector2 current);
  virtual void __OnScrollDown(engine::Vector2 last, engine::Vector2 current);
  virtual void __OnScrollLeft(engine::Vector2 last, engine::Vector2 current);
  virtual void __OnScrollRight(engine::Vector2 last, engine::Vector2 current);

  void __OnValueChanged(engine::Vector2 normalized);
  void __DoParentBeginDrag(engine::PointerEventData& e);
  void __DoParentDrag(engine::PointerEventData& e);
  void __DoParentEndDrag(engine::PointerEventData& e);
  // Anchors and pivot at the top-left corner, keeping the size.
  static void PinTopLeft(engine::RectTransform* r);
  // A new cell of the template under the content, pinned top-left at the content's origin with scale 1; null (with
  // an error naming `list`) when either is missing.
  static engine::SceneObject* PlaceCell(engine::SceneObject* prefab, engine::RectTransform* content, const char* list);

  bool _isInit = false;
  float _dragX = 0.f, _dragY = 0.f;
  bool _transmitScrollEvent = true;
  bool _transmitTouchEvent = true;
  ScrollViewPadding _padding;
  engine::Vector2 _space;
  engine::Vector2 _lastTouchPos;
  engine::Vector2 _lastContentAnchorPosition;
  engine::Vector2 _firstChildAnchorPosition;
  int _firstChildLogicIndex = 0;

 private:
  ScrollView* ParentView() const;
  bool m_ListensToValue = false;
};
