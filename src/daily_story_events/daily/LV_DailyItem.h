#pragma once

#include "daily_story_events/daily/DailyPictureItem.h"
#include "engine/canvas/rect_transform.h"
#include <string_view>

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/scoped_connection.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/core/handle.h"
#include "engine/core/vector.h"

class LV_DailyPanel;

// The base of the daily list's row views. A view is made once from its template (Init), then bound to one row at a
// time (OnPop, SetData) and pooled in between (OnPushBack, switched off). Its kind is set on its template.
class LV_DailyItem : public engine::Behaviour {
 public:
  // The row the view is bound to; rows outlive their binding (the list gives views back before it drops rows).
  DailyPictureItem* m_data = nullptr;
  int m_capacity = 1;
  int m_currentType = 0;  // DailyPictureItemEnum
  engine::Handle<engine::RectTransform> m_rect;
  engine::Handle<engine::RectTransform> m_bgRect;

  DailyPictureItemEnum Kind() const { return static_cast<DailyPictureItemEnum>(m_currentType); }

  virtual void Init(LV_DailyPanel* dw);
  virtual void SetData(DailyPictureItem* data);
  virtual void Reload() {}
  virtual void OnPushBack() {}
  virtual void OnPop() {}
  virtual engine::Vector3 GetTargetV3() { return {0, 0, 0}; }
  void SaveData(DailyPictureItem* data) { m_data = data; }

 protected:
  // Every handler a view adds (the tab's events, the hubs); dropped, and so removed, when the view is destroyed.
  std::vector<engine::ScopedConnection> m_connections;
  void OnDestroy() override { m_connections.clear(); }

  // Sets the height of the view and of its background (widths kept).
  void SetHeights(float height);
  // A part of the view's template by its path under the view; none when the template lacks it.
  template <class T>
  engine::Handle<T> Part(std::string_view path) const {
    engine::Transform* t = transform()->Find(path);
    return engine::Handle<T>(t ? t->sceneObject()->GetComponent<T>() : nullptr);
  }
  engine::Handle<engine::SceneObject> PartObject(std::string_view path) const {
    engine::Transform* t = transform()->Find(path);
    return engine::Handle<engine::SceneObject>(t ? t->sceneObject() : nullptr);
  }
};
