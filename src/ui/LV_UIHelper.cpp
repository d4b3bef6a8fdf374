/*
 * Helpers for UI trees: finding objects, setting layers, attaching children and managing draw
 * order. Order work collects the canvases and LV_RenderSort components below a target, then sorts,
 * reads or renumbers them. Temporary lists come from LVListPool and go back to it before the
 * method returns, so results are read out first. AddBgColliderToTarget combines the search, order,
 * attach and stretch helpers to put one background under a window.
 */
#include "ui/LV_UIHelper.h"

#include <algorithm>

#include "engine/canvas/canvas.h"
#include "engine/canvas/image.h"
#include "engine/canvas/rect_transform.h"
#include "engine/physics/layers.h"
#include "framework/pools/LVListPool.h"
#include "ui/LV_RenderSort.h"

namespace {

// Tries Find on this node before entering any child's subtree, then goes depth first. With A/Y/X
// and B/X below the start, the X under A is found first although it lies deeper.
engine::Transform* FindDeepChildOf(engine::Transform* at, const std::string& childName) {
  if (engine::Transform* direct = at->Find(childName)) return direct;
  for (engine::Transform* child : at->children()) {
    // An object about to be destroyed is passed over with its whole subtree, so nothing below it
    // is returned.
    if (child->sceneObject()->IsPendingDestroy()) continue;
    if (engine::Transform* found = FindDeepChildOf(child, childName)) return found;
  }
  return nullptr;
}

// Ascending, so front() is the lowest order and back() the highest, which the callers rely on.
// Canvas has its order as a field and LV_RenderSort as a getter, hence the compile-time branch.
template <class T>
void SortByOrder(std::vector<T*>& list) {
  std::stable_sort(list.begin(), list.end(), [](const T* a, const T* b) {
    if constexpr (std::is_same_v<T, engine::Canvas>) {
      return a->sorting_order < b->sorting_order;
    } else {
      return a->sortingOrder() < b->sortingOrder();
    }
  });
}

}  // namespace

engine::Transform* LV_UIHelper::FindUIRoot(engine::SceneObject* target) {
  if (!target) return nullptr;
  auto* canvas = target->GetComponentInParent<engine::Canvas>();
  if (!canvas) return nullptr;
  // The nearest canvas may be a nested one, so go on to its root.
  if (!canvas->is_root()) canvas = canvas->root_canvas();
  return canvas ? canvas->transform() : nullptr;
}

engine::Transform* LV_UIHelper::FindDeepChild(engine::SceneObject* target, const std::string& childName) {
  if (!target || childName.empty()) return nullptr;
  return FindDeepChildOf(target->transform(), childName);
}

void LV_UIHelper::SetLayer(engine::Transform* target, int layer) {
  if (!target) return;
  // Only the write is skipped when the layer already matches; the children are still visited,
  // since theirs may differ.
  if (target->sceneObject()->layer() != layer) target->sceneObject()->SetLayer(layer);
  for (engine::Transform* child : target->children()) SetLayer(child, layer);
}

void LV_UIHelper::SetLayer(engine::Transform* target, const std::string& layerName) {
  if (layerName.empty()) return;
  const int layer = engine::Layers::NameToLayer(layerName);
  // A negative result means the name gave no layer, and the tree is left as it is.
  if (layer >= 0) SetLayer(target, layer);
}

void LV_UIHelper::GetSortedPanel(engine::SceneObject* target, bool includeInactive,
                                 std::vector<engine::Canvas*>& panels) {
  if (!target) return;
  // Replaces whatever the list held; with a null target the list is left untouched.
  panels = target->GetComponentsInChildren<engine::Canvas>(includeInactive);
  if (!panels.empty()) SortByOrder(panels);
}

engine::SceneObject* LV_UIHelper::GetPanelDepthMaxMin(engine::SceneObject* target, bool isMax, bool includeInactive) {
  auto panels = LVListPool<engine::Canvas*>::Pop();
  GetSortedPanel(target, includeInactive, *panels);
  engine::SceneObject* found = nullptr;
  // Taken out before the list goes back to the pool.
  if (!panels->empty()) found = (isMax ? panels->back() : panels->front())->sceneObject();
  LVListPool<engine::Canvas*>::Push(std::move(panels));
  return found;
}

void LV_UIHelper::GetRenderOrderObj(engine::SceneObject* target, bool includeInactive, bool sort,
                                    std::vector<engine::Canvas*>& panels, std::vector<LV_RenderSort*>& sorts) {
  if (!target) return;
  panels = target->GetComponentsInChildren<engine::Canvas>(includeInactive);
  sorts = target->GetComponentsInChildren<LV_RenderSort>(includeInactive);
  // Without sorting, both lists stay in the order they were collected.
  if (!sort) return;
  if (!panels.empty()) SortByOrder(panels);
  if (!sorts.empty()) SortByOrder(sorts);
}

void LV_UIHelper::AddChildToTarget(engine::Transform* target, engine::Transform* child, bool resetPosition,
                                   bool setLayerFromParent) {
  if (!target || !child) return;
  child->SetParent(target, engine::Keep::Local);
  if (resetPosition) {
    child->SetLocalScale(engine::Vector3::One());
    child->SetLocalPosition(engine::Vector3{});
    child->SetLocalRotation(engine::Quaternion::Identity());
  }
  // Covers the child's whole subtree, not just the child.
  if (setLayerFromParent) SetLayer(child, target->sceneObject()->layer());
}

void LV_UIHelper::FillInCanvas(engine::RectTransform* rect) {
  if (!rect) return;
  // Anchors on the parent's opposite corners with zero offsets make the rect match the parent and
  // follow its size.
  rect->set_anchors(engine::Vector2{0.f, 0.f}, engine::Vector2{1.f, 1.f});
  rect->set_offset_min(engine::Vector2{});
  rect->set_offset_max(engine::Vector2{});
  rect->set_size_delta(engine::Vector2{});
}

int LV_UIHelper::GetTargetMaxPanelDepth(engine::SceneObject* target, bool includeInactive) {
  auto panels = LVListPool<engine::Canvas*>::Pop();
  auto sorts = LVListPool<LV_RenderSort*>::Pop();
  GetRenderOrderObj(target, includeInactive, true, *panels, *sorts);
  // An empty list counts as -1: no canvases and sorts up to 7 give 7, and nothing at all gives -1.
  const int canvasMax = panels->empty() ? -1 : panels->back()->sorting_order;
  const int sortMax = sorts->empty() ? -1 : sorts->back()->sortingOrder();
  LVListPool<engine::Canvas*>::Push(std::move(panels));
  LVListPool<LV_RenderSort*>::Push(std::move(sorts));
  return std::max(canvasMax, sortMax);
}

void LV_UIHelper::SetTargetMinPanelDepth(engine::SceneObject* target, int minDepth) {
  if (!target) return;
  auto panels = LVListPool<engine::Canvas*>::Pop();
  auto sorts = LVListPool<LV_RenderSort*>::Pop();
  // Inactive objects are included so that they have fitting orders when shown. Sorting is left to
  // RenumberConsecutive, which has to merge both lists anyway.
  GetRenderOrderObj(target, true, false, *panels, *sorts);
  RenumberConsecutive(*panels, *sorts, minDepth);
  LVListPool<engine::Canvas*>::Push(std::move(panels));
  LVListPool<LV_RenderSort*>::Push(std::move(sorts));
}

// Merges both kinds into one sequence and numbers it without gaps from minDepth. Canvases at 5 and
// 20 and a sort at 5, with minDepth 100, become 100, 102 and 101.
void LV_UIHelper::RenumberConsecutive(const std::vector<engine::Canvas*>& panels,
                                      const std::vector<LV_RenderSort*>& sorts, int minDepth) {
  struct Item {
    engine::Canvas* canvas;
    LV_RenderSort* sort;
    int order;
  };
  std::vector<Item> items;
  items.reserve(panels.size() + sorts.size());
  // Canvases are added first, so on equal orders they stay below the sorts.
  for (engine::Canvas* c : panels) items.push_back({c, nullptr, c->sorting_order});
  for (LV_RenderSort* s : sorts) items.push_back({nullptr, s, s->sortingOrder()});
  // Stable: equal orders keep their list order, so the same tree gets the same numbers every time.
  std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) { return a.order < b.order; });
  for (size_t i = 0; i < items.size(); ++i) {
    const int order = minDepth + static_cast<int>(i);
    if (items[i].canvas) {
      items[i].canvas->sorting_order = order;
    } else {
      items[i].sort->set_sortingOrder(order);
    }
  }
}

engine::SceneObject* LV_UIHelper::AddBgColliderToTarget(engine::SceneObject* target, bool isTransparent, bool& isNew,
                                                        float alpha) {
  isNew = false;
  if (!target) return nullptr;
  // An existing background is returned unchanged, so `isTransparent` and `alpha` count only when
  // one is created.
  if (engine::Transform* existing = FindDeepChild(target, kWindowBgName)) return existing->sceneObject();
  // Picks the lowest canvas, inactive ones included, so that the background goes beneath the
  // window's other canvases; without a canvas it goes on the target itself.
  engine::SceneObject* under = GetPanelDepthMaxMin(target, false, true);
  if (!under) under = target;
  engine::SceneObject* bg = engine::SceneObject::Create(kWindowBgName);
  AddChildToTarget(under->transform(), bg->transform(), true, true);
  // First among its siblings, so it is drawn behind them.
  bg->transform()->SetAsFirstSibling();
  auto* rect = bg->AddComponent<engine::RectTransform>();
  auto* image = bg->AddComponent<engine::Image>();
  image->set_color(engine::Color{0.f, 0.f, 0.f, isTransparent ? 0.f : alpha});
  FillInCanvas(rect);
  isNew = true;
  return bg;
}
