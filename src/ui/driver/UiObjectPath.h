#pragma once

#include <string>
#include <string_view>

#include "engine/core/handle.h"

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine

// Finds the object a driver path names. A path is names joined by '/': the first is a window class the window
// manager has a window of ("LVWindow_MessageBox/btn2_ok"), else it is searched among the loaded scenes' roots (a
// root of that name first, else each root's descendants depth first), each next one below the
// object found so far by the same rule (a direct child first, else each child's subtree in child order). Inactive
// objects are found too (the step decides whether it needs an active one); destroyed ones and those kept out of the
// hierarchy (template prototypes) are not.
struct UiObjectLookup {
  engine::Handle<engine::SceneObject> object;
  std::string why;  // when not found: which name is missing under what
};

[[nodiscard]] UiObjectLookup FindUiObject(std::string_view path);

// One segment's rule under a parent: a direct child named `name`, else the first hit searching each child's
// subtree in order. It is the window helpers' deep-child search (LV_UIHelper::FindDeepChild), the one place the
// driver searches below an object.
engine::Transform* FindDeepChildForDriver(engine::Transform* parent, std::string_view name);
