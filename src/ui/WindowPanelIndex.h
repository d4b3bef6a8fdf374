#pragma once

#include <vector>

#include "engine/core/handle.h"

namespace engine {
class Canvas;
class Component;
class SceneObject;
}  // namespace engine
class LV_RenderSort;

// One window's canvases and render-order components (inactive ones included), gathered by one walk of the
// window's own subtree. The manager gathers the shown window's again on each of its shows and reads the other
// windows' from their last gathering, so restacking a layer never walks the layer's whole tree.
class WindowPanelIndex {
 public:
  void Rebuild(engine::SceneObject* root);
  bool empty() const { return m_Canvases.empty() && m_Sorts.empty(); }
  // The greatest sorting order among the live entries whose objects are active in the hierarchy; -1 for none.
  int MaxActiveOrder() const;
  // Renumbers every live entry consecutively from minDepth, keeping their order (LV_UIHelper::RenumberConsecutive).
  void Renumber(int minDepth) const;
  // The object of the canvas with the lowest sorting order (first on equal orders), or null.
  engine::SceneObject* LowestCanvasObject() const;

 private:
  struct SortEntry {
    engine::Handle<engine::Component> component;
    LV_RenderSort* sort = nullptr;
  };
  std::vector<engine::Handle<engine::Canvas>> m_Canvases;
  std::vector<SortEntry> m_Sorts;
};
