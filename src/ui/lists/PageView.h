/*
 * Declares a pager whose engine drag callbacks forward to the virtual OnBeginDrag, OnDrag and
 * OnEndDrag, so a subclass changes the handling by overriding those. Awake runs Init, which owners
 * can also call themselves. The state is a list of page handles, separate handles for the current,
 * first and last page, and one stored content position. Page size, page limit and index bounds are
 * settings that their setters only store.
 */
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "engine/canvas/event_handlers.h"
#include "engine/canvas/event_system.h"
#include "engine/canvas/rect_transform.h"
#include "engine/core/behaviour.h"
#include "engine/core/handle.h"
#include "engine/tween/tween.h"
#include "ui/lists/PageViewItem.h"

enum class PageViewScrollType { FollowTouchScroll = 0, SolidScroll = 1 };

// A pager of equal pages, one current and centred in the viewport. It never moves its content: it keeps a virtual
// content position and places every page from it. A drag changes page with a short out-quad settle, by the drag's
// direction and length (solid) or by following the finger; pages recycle around the viewport between minIndex and
// maxIndex. One pointer owns a drag; "no owner" is kept apart from pointer id 0 (the first finger).
class PageView : public engine::Behaviour,
                 public engine::IBeginDragHandler,
                 public engine::IDragHandler,
                 public engine::IEndDragHandler {
 public:
  static constexpr float kNearestSettleSeconds = 0.2f;
  static constexpr float kScrollToSeconds = 0.2f;

  engine::Handle<engine::RectTransform> viewport, content;
  bool isHorizontal = true;
  bool isCyclic = false;
  engine::Vector2 space;
  PageViewScrollType scrollType = PageViewScrollType::SolidScroll;
  float solidScrollLimit = 20.f;
  float m_scrollTime = 0.5f;
  float m_minAdjustTime = 0.1f, m_maxAdjustTime = 0.5f;

  // Any of these callbacks may be left empty. Calling an empty std::function throws
  // std::bad_function_call, so test each one before the call.
  std::function<void(engine::Vector2 last, engine::Vector2 current)> onValueChanged;
  std::function<void(PageViewItem&)> onItemSwitched, onBeforeAdjustItem, onAfterAdjustItem;
  std::function<void()> onTouchScrollBegin, onTouchScrolling, onTouchScrollEnd;

  void Init();
  void Clear();
  engine::SceneObject* AddChild(engine::SceneObject* prefab);
  void Layout();
  virtual void SwitchToItem(int index);
  virtual void ScrollToItem(int index);

  void on_begin_drag(engine::PointerEventData& e) override { OnBeginDrag(e); }
  void on_drag(engine::PointerEventData& e) override { OnDrag(e); }
  void on_end_drag(engine::PointerEventData& e) override { OnEndDrag(e); }
  virtual void OnBeginDrag(engine::PointerEventData& e);
  virtual void OnDrag(engine::PointerEventData& e);
  virtual void OnEndDrag(engine::PointerEventData& e);

  int itemMaxCount() const { return m_itemMaxCount; }
  void set_itemMaxCount(int v) { m_itemMaxCount = v; }
  engine::Vector2 itemSize() const { return m_itemSize; }
  // Stores the size and nothing more: no page is moved or resized by this call.
  void set_itemSize(engine::Vector2 v) { m_itemSize = v; }
  int minIndex() const { return m_minIndex; }
  // The bounds are not compared with each other here or in set_maxIndex, so the caller keeps
  // minIndex no greater than maxIndex.
  void set_minIndex(int v) { m_minIndex = v; }
  int maxIndex() const { return m_maxIndex; }
  void set_maxIndex(int v) { m_maxIndex = v; }
  // Returned by value, so adding to or erasing from the result leaves the pager's own list as it
  // was.
  std::vector<PageViewItem*> itemList() const;
  // Counts the stored handles, including one whose page has since been destroyed.
  int itemCount() const { return static_cast<int>(m_itemList.size()); }
  // Null while no page is current, and also once the current page has been destroyed, so check the
  // result.
  PageViewItem* curItem() const { return m_curItem.Get(); }
  PageViewItem* firstItem() const { return m_firstItem.Get(); }
  PageViewItem* lastItem() const { return m_lastItem.Get(); }
  engine::RectTransform* rectTransform();
  engine::Vector2 contentAnchoredPosition() const { return m_contentAnchoredPosition; }
  bool isTouch() const { return m_isTouch; }
  bool isAdjusting() const { return m_isAdjusting; }
  std::optional<int> pointerId() const { return m_pointerId; }
  // The virtual position that centres page `index` (clamped to minIndex ... maxIndex).
  engine::Vector2 CentreOf(int index) const;

 protected:
  void Awake() override { Init(); }
  void OnDestroy() override;
  virtual void OnInit();

 private:
  float Pitch() const;
  // The component along the scroll axis: {30, -5} gives 30 for a horizontal pager and -5 for a
  // vertical one.
  float AxisOf(engine::Vector2 v) const { return isHorizontal ? v.x : v.y; }
  engine::Vector2 PagePos(int index) const;
  void Place(PageViewItem& page);
  bool InViewport(PageViewItem& page);
  void ShowByViewport();
  void SetContentPos(engine::Vector2 p, bool message);
  void Recycle(engine::Vector2 d);
  bool MoveFirstToEnd();
  bool MoveLastToFront();
  void SortByIndex();
  PageViewItem* FindByIndex(int index) const;
  void MakeCurrent(PageViewItem* page);
  bool PushesPastEnd(engine::Vector2 offset) const;
  void SettleByDirection(engine::Vector2 offset, float limit, float seconds);
  void SettleNearest();
  float ComputedTime(float s, float t) const;
  void Adjust(engine::Vector2 target, float seconds, std::function<void()> finish);

  bool m_isTouch = false;
  bool m_isAdjusting = false;
  float m_touchBeginTime = 0.f, m_touchEndTime = 0.f;
  std::optional<int> m_pointerId;
  // Handles rather than raw pointers, so a page destroyed elsewhere reads as null instead of
  // dangling.
  std::vector<engine::Handle<PageViewItem>> m_itemList;
  int m_itemMaxCount = 0;
  engine::Handle<PageViewItem> m_curItem, m_firstItem, m_lastItem;
  engine::Vector2 m_itemSize;
  bool m_isInit = false;
  // This is what contentAnchoredPosition() returns; it is not read back from the content's
  // RectTransform.
  engine::Vector2 m_contentAnchoredPosition;
  engine::Vector2 m_contentTouchBeginPos;
  engine::Vector2 m_contentLastAnchoredPosition;
  // Both bounds start at 0, so until they are set the range holds the single page 0.
  int m_minIndex = 0, m_maxIndex = 0;
  // There is one tween slot, so only one settle can be tracked at a time.
  engine::Tween m_adjustTween;
};
