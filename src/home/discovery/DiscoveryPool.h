#pragma once

#include <vector>

#include "engine/canvas/rect_transform.h"
#include "engine/core/handle.h"
#include "engine/core/instantiate.h"
#include "engine/core/scene_object.h"
#include "engine/core/vector.h"
#include "home/discovery/DiscoveryLayout.h"
#include "ui/lists/LV_AttachSRTool.h"

// Fills a discovery page's ring of cells: the template first, then copies beside it, each sized and placed by the
// layout; the list tool gets the views in the same order. Cells without the component T are left out with the
// template's own (none when the template lacks it).
template <class T>
std::vector<engine::Handle<T>> BuildDiscoveryPool(LV_AttachSRTool& list, engine::RectTransform* cellTemplate,
                                                  const DiscoveryGridLayout& layout) {
  std::vector<engine::Handle<T>> cells;
  list.items.clear();
  if (!cellTemplate) return cells;
  engine::Transform* parent = cellTemplate->sceneObject()->transform()->parent();
  const int count = layout.PoolSize();
  for (int i = 0; i < count; ++i) {
    engine::SceneObject* o =
        i == 0 ? cellTemplate->sceneObject() : engine::Instantiate(cellTemplate->sceneObject(), parent);
    auto* rect = o->GetComponent<engine::RectTransform>();
    if (!rect) continue;
    rect->set_size_delta({layout.w, layout.h});
    rect->set_anchored_position(layout.CellPosition(i));
    list.items.emplace_back(rect);
    if (T* cell = o->GetComponent<T>()) cells.emplace_back(cell);
  }
  return cells;
}
