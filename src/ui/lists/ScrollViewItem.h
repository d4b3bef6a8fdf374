/*
 * Declares a cell whose public calls are fixed sequences and whose virtual hooks carry the
 * variation. ScrollView::AddChild calls Init with the child position and then InitData with the
 * logic index and data; RefreshData later replaces both through the same StoreData.
 */
#pragma once

#include <any>
#include <string>

#include "engine/canvas/rect_transform.h"
#include "engine/core/behaviour.h"

// The base of the cells of a ScrollView: fixed steps for initialising, refreshing and releasing a cell.
class ScrollViewItem : public engine::Behaviour {
 public:
  void Init(int index) { OnInit(index); }
  void InitData(int index, const std::any& data);
  void Refresh();
  void RefreshData(int index, const std::any& data);
  void ReLoadData() { OnReLoadData(); }

  void SetSize(engine::Vector2 size);
  void SetSize(float width, float height) { SetSize({width, height}); }
  void SetWidth(float width);
  void SetHeight(float height);

  int itemIndex() const { return _itemIndex; }
  int logicIndex() const { return _logicIndex; }
  int dataIndex() const { return _dataIndex; }
  // The name as it was at OnInit, without the index that StoreData appends to the object's name.
  const std::string& ItemName() const { return _name; }
  const std::any& data() const { return _data; }
  engine::RectTransform* rectTransform();

  virtual void OnInit(int index);
  virtual void OnBeforeInitData(int, const std::any&) {}
  // An override that skips the base must call StoreData itself, or the indices, data and object
  // name stay unchanged.
  virtual void OnInitData(int index, const std::any& data);
  virtual void OnAfterInitData(int, const std::any&) {}
  virtual void OnBeforeRefresh() {}
  virtual void OnRefresh() {}
  virtual void OnAfterRefresh() {}
  virtual void OnBeforeRefreshData(int, const std::any&) {}
  virtual void OnRefreshData(int index, const std::any& data);
  virtual void OnAfterRefreshData(int, const std::any&) {}
  virtual void OnReLoadData() {}
  virtual void ResetData() {}
  virtual void ClearData() {}
  // Must take the cell out of its parent; the base detaches and destroys it.
  virtual void Release();

 protected:
  void StoreData(int index, const std::any& data);

  // Set by OnInit only, whereas StoreData gives _logicIndex and _dataIndex one shared value.
  int _itemIndex = 0;
  int _logicIndex = 0;
  int _dataIndex = 0;
  std::string _name;
  std::any _data;
};
