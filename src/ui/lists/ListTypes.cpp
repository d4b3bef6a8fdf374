/*
 * Fills the type registry with the scroll, pager and drag components, giving a string name to each
 * type and to the members exposed as fields. A second template argument, where present, names the
 * base type. The whole set goes in with one call, and later calls return at the guard.
 */
#include "ui/lists/ListTypes.h"

#include "engine/canvas/scroll_rect.h"
#include "engine/core/type_registry.h"
#include "ui/lists/DragDirectionEvent.h"
#include "ui/lists/LV_AttachSRTool.h"
#include "ui/lists/LV_CircleScroll.h"
#include "ui/lists/LV_CircleScrollItem.h"
#include "ui/lists/LV_CustomDragScollRect.h"
#include "ui/lists/LV_DragCallBackSR.h"
#include "ui/lists/LV_DragCallBackSRSupportMulti.h"
#include "ui/lists/LV_SlideDragSR.h"
#include "ui/lists/PageView.h"
#include "ui/lists/PageViewItem.h"
#include "ui/lists/ScrollView.h"
#include "ui/lists/ScrollViewController.h"
#include "ui/lists/ScrollViewItem.h"

void RegisterListTypes() {
  using engine::TypeRegistry;
  // This one name stands for the whole set. If it is renamed below, this test must change with it,
  // or a second call would register everything again.
  if (TypeRegistry::Find("LV_AttachSRTool")) return;
  // parentSR is not a field: Awake and Start look it up in the hierarchy, and the axis comes from
  // the base's horizontal flag.
  TypeRegistry::Register<LV_DragCallBackSR, engine::ScrollRect>("LV_DragCallBackSR")
      .Field("doNotDragSelf", &LV_DragCallBackSR::doNotDragSelf);
  // It needs no fields, because FindParentSR searches for the type itself.
  TypeRegistry::Register<LV_DragCallBackSRSupportMulti, engine::ScrollRect>("LV_DragCallBackSRSupportMulti");
  TypeRegistry::Register<LV_AttachSRTool>("LV_AttachSRTool")
      .Field("isHorizontal", &LV_AttachSRTool::isHorizontal)
      .Field("countPerLine", &LV_AttachSRTool::countPerLine)
      .Field("realTarCount", &LV_AttachSRTool::realTarCount)
      .Field("maxShowCount", &LV_AttachSRTool::maxShowCount)
      .Field("paddingHead", &LV_AttachSRTool::paddingHead)
      .Field("paddingTail", &LV_AttachSRTool::paddingTail)
      .Field("spacing", &LV_AttachSRTool::spacing)
      .Field("sr", &LV_AttachSRTool::sr)
      .Field("dragNextSpeed", &LV_AttachSRTool::dragNextSpeed)
      .Field("calculateShowingIndex", &LV_AttachSRTool::calculateShowingIndex)
      .Field("autoInit", &LV_AttachSRTool::autoInit)
      .Field("changeObjName", &LV_AttachSRTool::changeObjName)
      .Field("isAdsorb", &LV_AttachSRTool::isAdsorb)
      .Field("adsorbByDistance", &LV_AttachSRTool::adsorbByDistance)
      .Field("dragOnlyOnePage", &LV_AttachSRTool::dragOnlyOnePage)
      .Field("headMove2TailDis", &LV_AttachSRTool::headMove2TailDis);
  // childSr must be set before Start, the only place where the component subscribes to the child's
  // drags.
  TypeRegistry::Register<LV_SlideDragSR>("LV_SlideDragSR")
      .Field("behindSr", &LV_SlideDragSR::behindSr)
      .Field("childSr", &LV_SlideDragSR::childSr);
  // Setting m_isNormalScrollRect takes the router out of the path. The router itself is not a
  // field and is given through SetDDE.
  TypeRegistry::Register<LV_CustomDragScollRect, engine::ScrollRect>("LV_CustomDragScollRect")
      .Field("m_currentScrollRect", &LV_CustomDragScollRect::m_currentScrollRect)
      .Field("m_targetScrollRect", &LV_CustomDragScollRect::m_targetScrollRect)
      .Field("m_isNormalScrollRect", &LV_CustomDragScollRect::m_isNormalScrollRect);
  TypeRegistry::Register<DragDirectionEvent>("DragDirectionEvent")
      .Field("m_ishorizontalScrollRect", &DragDirectionEvent::m_ishorizontalScrollRect)
      .Field("m_currentScrollRect", &DragDirectionEvent::m_currentScrollRect)
      .Field("m_targetScrollRect", &DragDirectionEvent::m_targetScrollRect);
  TypeRegistry::Register<ScrollView, engine::ScrollRect>("ScrollView");
  TypeRegistry::Register<ScrollViewItem>("ScrollViewItem");
  TypeRegistry::Register<ScrollViewController>("ScrollViewController")
      .Field("dragX", &ScrollViewController::dragX)
      .Field("dragY", &ScrollViewController::dragY)
      .Field("TransmitScrollEvent", &ScrollViewController::TransmitScrollEvent)
      .Field("TransmitTouchEvent", &ScrollViewController::TransmitTouchEvent)
      .Field("_scrollView", &ScrollViewController::_scrollView)
      .Field("_itemRect", &ScrollViewController::_itemRect);
  // The capacity is not a field; it starts at 0 and is changed through set_capacity.
  TypeRegistry::Register<LV_CircleScroll, ScrollView>("LV_CircleScroll");
  TypeRegistry::Register<LV_CircleScrollItem, ScrollViewItem>("LV_CircleScrollItem");
  // m_minAdjustTime must not exceed m_maxAdjustTime, since PageView passes both to std::clamp. The
  // viewport may stay empty, as the pager's own rectangle then serves, but AddChild fails without
  // content.
  TypeRegistry::Register<PageView>("PageView")
      .Field("viewport", &PageView::viewport)
      .Field("content", &PageView::content)
      .Field("isHorizontal", &PageView::isHorizontal)
      .Field("isCyclic", &PageView::isCyclic)
      .Field("solidScrollLimit", &PageView::solidScrollLimit)
      .Field("m_scrollTime", &PageView::m_scrollTime)
      .Field("m_minAdjustTime", &PageView::m_minAdjustTime)
      .Field("m_maxAdjustTime", &PageView::m_maxAdjustTime);
  TypeRegistry::Register<PageViewItem>("PageViewItem");
}
