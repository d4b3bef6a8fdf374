#pragma once

#include <functional>

#include "engine/core/handle.h"

#include "ui/lists/ScrollView.h"

// A child of LV_CircleScroll moved from one end to the other.
struct ChangeItemArgs {
  int firstLogicIndex = 0;                     // logical index of the first child after the move
  int preIndex = 0;                            // logical index the moved child stood for
  int curIndex = 0;                            // logical index it stands for now
  engine::Handle<engine::RectTransform> item;  // the moved child
};

// A ScrollView that keeps only the children that fill its viewport: a child that scrolls out at one end moves to
// the other and is told, through OnChangeItem, which logical index it now stands for, up to `capacity`. Child k
// stands for firstChildLogicIndex + k; children keep absolute places in the content, which grows with them.
class LV_CircleScroll : public ScrollView {
 public:
  std::function<void(const ChangeItemArgs&)> OnChangeItem;

  int capacity() const { return _capacity; }
  void set_capacity(int v) { _capacity = v; }

  void OnInit() override;
  void ClearAllItem() override;
  engine::SceneObject* AddChild(engine::SceneObject* prefab, const std::any& data, bool isAdjustPos) override;
  engine::SceneObject* AddChildWithOutPos(engine::SceneObject* prefab, const std::any& data);
  bool IsCanAddChild();
  void ClearRedundantChilds();
  void ResetPos();
  void AdjustAllItemPos() { Layout(); }
  void SetItemIndex(engine::RectTransform* item, int index);

 protected:
  void __OnScrollUp(engine::Vector2 last, engine::Vector2 current) override;
  void __OnScrollDown(engine::Vector2 last, engine::Vector2 current) override;
  void __OnScrollLeft(engine::Vector2 last, engine::Vector2 current) override;
  void __OnScrollRight(engine::Vector2 last, engine::Vector2 current) override;

 private:
  engine::SceneObject* CreateChild(engine::SceneObject* prefab, const std::any& data);
  engine::RectTransform* Child(int index) const;
  int ChildCount() const;
  void PlaceAfter(engine::RectTransform* r, engine::RectTransform* previous);
  void MoveFirstToEnd();
  void MoveLastToFront();
  void GrowContent(float by);
  engine::Vector2 ViewSize() const;

  int _capacity = 0;
};
