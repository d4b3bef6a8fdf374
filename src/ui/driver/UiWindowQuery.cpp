#include "ui/driver/UiWindowQuery.h"

#include "engine/core/scene_object.h"

// TODO(window manager): answer from UIManager's shown registry once it is merged. Until then a window counts as
// shown while an object named by its class is active in a loaded scene, which is how the manager names the window
// objects it instantiates.
bool IsUiWindowShown(std::string_view windowClass) {
  if (windowClass.empty() || windowClass.find('/') != std::string_view::npos) return false;
  return engine::SceneObject::Find(windowClass) != nullptr;
}
