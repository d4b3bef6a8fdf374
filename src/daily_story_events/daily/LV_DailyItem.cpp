#include "daily_story_events/daily/LV_DailyItem.h"

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"

void LV_DailyItem::Init(LV_DailyPanel*) {
  m_rect = engine::Handle<engine::RectTransform>(sceneObject()->GetComponent<engine::RectTransform>());
}

void LV_DailyItem::SetData(DailyPictureItem* data) {
  m_data = data;
  if (!data) return;
  // Rows hang from the top of the spawn rectangle, so the anchored y is the local y.
  if (auto* rt = sceneObject()->GetComponent<engine::RectTransform>()) {
    rt->set_anchored_position({rt->anchored_position().x, data->m_anchorPositionY});
  } else {
    engine::Vector3 p = transform()->localPosition();
    p.y = data->m_anchorPositionY;
    transform()->SetLocalPosition(p);
  }
}

void LV_DailyItem::SetHeights(float height) {
  for (engine::RectTransform* rt : {m_rect.Get(), m_bgRect.Get()}) {
    if (!rt) continue;
    rt->set_size_delta({rt->size_delta().x, height});
  }
}
