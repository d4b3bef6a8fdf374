/*
 * Reads and rewrites the sorting orders of one window's canvases and render-order components.
 * Rebuild fills two lists of handles and the other methods work from those alone, so objects added
 * later stay unknown until the next Rebuild, while destroyed ones drop out through their null
 * handles.
 */
#include "ui/WindowPanelIndex.h"

#include <algorithm>

#include "engine/canvas/canvas.h"
#include "engine/core/scene_object.h"
#include "ui/LV_RenderSort.h"
#include "ui/LV_UIHelper.h"

void WindowPanelIndex::Rebuild(engine::SceneObject* root) {
  m_Canvases.clear();
  m_Sorts.clear();
  if (!root) return;
  for (engine::Canvas* c : root->GetComponentsInChildren<engine::Canvas>(true)) m_Canvases.emplace_back(c);
  for (LV_RenderSort* s : root->GetComponentsInChildren<LV_RenderSort>(true))
    m_Sorts.push_back({engine::Handle<engine::Component>(dynamic_cast<engine::Component*>(s)), s});
}

// Active canvases at 300 and 305 with an active sort at 310 give 310; an inactive canvas at 320
// does not count.
int WindowPanelIndex::MaxActiveOrder() const {
  int top = -1;
  for (const auto& h : m_Canvases)
    if (engine::Canvas* c = h.Get(); c && c->sceneObject()->ActiveInHierarchy()) top = std::max(top, c->sorting_order);
  for (const SortEntry& e : m_Sorts)
    if (engine::Component* c = e.component.Get(); c && c->sceneObject()->ActiveInHierarchy())
      top = std::max(top, e.sort->sortingOrder());
  return top;
}

void WindowPanelIndex::Renumber(int minDepth) const {
  std::vector<engine::Canvas*> panels;
  std::vector<LV_RenderSort*> sorts;
  panels.reserve(m_Canvases.size());
  for (const auto& h : m_Canvases)
    if (engine::Canvas* c = h.Get()) panels.push_back(c);
  // The raw sort pointer is used only while its component's handle is live.
  for (const SortEntry& e : m_Sorts)
    if (e.component) sorts.push_back(e.sort);
  LV_UIHelper::RenumberConsecutive(panels, sorts, minDepth);
}

// Inactive canvases count here, unlike in MaxActiveOrder.
engine::SceneObject* WindowPanelIndex::LowestCanvasObject() const {
  engine::Canvas* lowest = nullptr;
  for (const auto& h : m_Canvases)
    if (engine::Canvas* c = h.Get(); c && (!lowest || c->sorting_order < lowest->sorting_order)) lowest = c;
  return lowest ? lowest->sceneObject() : nullptr;
}
