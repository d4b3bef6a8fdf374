#include "app_shell/SetMatTexFromAtlas.h"

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"

void SetMatTexFromAtlas::Awake() {
  const engine::SpriteRenderer* renderer = targetSp.Get();
  const float width = renderer && renderer->sprite ? renderer->sprite->rect.width : 0.f;
  // A missing sprite or an empty rect would give an infinite scale: the object keeps its own instead.
  if (!(width > 0.f)) {
    engine::WriteLog(engine::LogType::Warning, "SetMatTexFromAtlas: no sprite with a width on '" +
                                                   (sceneObject() ? sceneObject()->name() : std::string()) + "'");
    return;
  }
  transform()->SetLocalScale({100.f / width, 100.f / width, 0.f});
}
