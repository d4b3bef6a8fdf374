/*
 * Runs the before, main and after hooks of a cell in fixed order, and stores the index and data it
 * is given.
 */
#include "ui/lists/ScrollViewItem.h"

#include "engine/core/destroy.h"
#include "engine/core/transform.h"

engine::RectTransform* ScrollViewItem::rectTransform() { return engine::EnsureRectTransform(sceneObject()); }

void ScrollViewItem::InitData(int index, const std::any& data) {
  OnBeforeInitData(index, data);
  OnInitData(index, data);
  OnAfterInitData(index, data);
}

void ScrollViewItem::Refresh() {
  OnBeforeRefresh();
  OnRefresh();
  OnAfterRefresh();
}

void ScrollViewItem::RefreshData(int index, const std::any& data) {
  OnBeforeRefreshData(index, data);
  OnRefreshData(index, data);
  OnAfterRefreshData(index, data);
}

void ScrollViewItem::SetSize(engine::Vector2 size) {
  SetWidth(size.x);
  SetHeight(size.y);
}

void ScrollViewItem::SetWidth(float width) {
  rectTransform()->set_size_with_current_anchors(engine::Axis::Horizontal, width);
}

void ScrollViewItem::SetHeight(float height) {
  rectTransform()->set_size_with_current_anchors(engine::Axis::Vertical, height);
}

void ScrollViewItem::OnInit(int index) {
  _itemIndex = index;
  // Keeps the bare name so that StoreData can rebuild from it: "Cell" becomes "Cell3" and later
  // "Cell4", not "Cell34". Init must therefore come before InitData, or the object is named by the
  // number alone.
  _name = sceneObject()->name();
}

void ScrollViewItem::StoreData(int index, const std::any& data) {
  _data = data;
  _logicIndex = index;
  _dataIndex = index;
  sceneObject()->SetName(_name + std::to_string(index));
}

void ScrollViewItem::OnInitData(int index, const std::any& data) { StoreData(index, data); }

void ScrollViewItem::OnRefreshData(int index, const std::any& data) { StoreData(index, data); }

void ScrollViewItem::Release() {
  // Detached first, because ScrollView::ClearAllItem checks right after Release that the child
  // count has fallen.
  transform()->SetParent(nullptr, engine::Keep::Local);
  engine::Destroy(sceneObject());
}
