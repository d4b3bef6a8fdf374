#pragma once

#include <string>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"

namespace engine {
class Canvas;
class RectTransform;
}  // namespace engine
class LV_RenderSort;

// Scene-tree helpers of the window system: deep child search, render layers, canvas ordering, and the depth and
// background-mask operations the window manager runs on every show. Stateless; main thread.
class LV_UIHelper {
 public:
  // The transform of the root canvas above (or on) the target; null when it has no canvas.
  static engine::Transform* FindUIRoot(engine::SceneObject* target);
  // A direct child of that name (the name may be a slash path below the target); otherwise each child in order,
  // searched depth first by the same rule; the first hit wins. Inactive children are searched too. Null for a null
  // target, an empty name or no match.
  static engine::Transform* FindDeepChild(engine::SceneObject* target, const std::string& childName);
  template <class T>
  static T* FindDeepChild(engine::SceneObject* target, const std::string& childName) {
    engine::Transform* t = FindDeepChild(target, childName);
    return t ? t->sceneObject()->GetComponent<T>() : nullptr;
  }
  template <class T>
  static T* GetOrAddComponent(engine::SceneObject* go) {
    if (!go) return nullptr;
    if (T* found = go->GetComponent<T>()) return found;
    return go->AddComponent<T>();
  }

  // The render layer of the target and all below it (an object already on it is left as it is).
  static void SetLayer(engine::Transform* target, int layer);
  // By layer name; nothing for an empty or unknown name.
  static void SetLayer(engine::Transform* target, const std::string& layerName);

  // The canvases below the target (itself included), sorted by sorting order ascending (stable).
  static void GetSortedPanel(engine::SceneObject* target, bool includeInactive, std::vector<engine::Canvas*>& panels);
  // The object of the highest (isMax) or lowest canvas below the target; null when there is none.
  static engine::SceneObject* GetPanelDepthMaxMin(engine::SceneObject* target, bool isMax, bool includeInactive);
  // The canvases and the render-order components below the target, each list sorted when asked (stable).
  static void GetRenderOrderObj(engine::SceneObject* target, bool includeInactive, bool sort,
                                std::vector<engine::Canvas*>& panels, std::vector<LV_RenderSort*>& sorts);

  // Re-parents keeping local values; with resetPosition: scale 1, position 0, no rotation; with
  // setLayerFromParent: the child's subtree takes the target's layer. Nothing when either is null.
  static void AddChildToTarget(engine::Transform* target, engine::Transform* child, bool resetPosition,
                               bool setLayerFromParent);
  // The rectangle fills its parent exactly.
  static void FillInCanvas(engine::RectTransform* rect);

  // The greatest sorting order among the canvases and render-order components below the object; -1 for none.
  static int GetTargetMaxPanelDepth(engine::SceneObject* target, bool includeInactive);
  // Renumbers every canvas and render-order component below the target (inactive ones too) to minDepth,
  // minDepth + 1, ... in their current order (canvases before components on equal orders; a stable sort, so the
  // same tree always gets the same numbers).
  static void SetTargetMinPanelDepth(engine::SceneObject* target, int minDepth);
  // The renumbering step itself, over lists already gathered.
  static void RenumberConsecutive(const std::vector<engine::Canvas*>& panels, const std::vector<LV_RenderSort*>& sorts,
                                  int minDepth);
  // The "_WindowBg" mask below the target (isNew false), else a new one: first child of the lowest canvas's object
  // (the target when it has no canvas), filling it, a black image at alpha 0 (transparent) or `alpha`.
  static engine::SceneObject* AddBgColliderToTarget(engine::SceneObject* target, bool isTransparent, bool& isNew,
                                                    float alpha);

  static constexpr const char* kWindowBgName = "_WindowBg";
};
