#pragma once

#include "engine/core/behaviour.h"

namespace engine {

class SceneObject;

// Alpha, interactability and raycast blocking for a subtree. Alphas multiply down the tree unless a group ignores
// its parents' groups.
class CanvasGroup final : public Behaviour {
 public:
  float alpha = 1.f;
  bool interactable = true;
  bool blocks_raycasts = true;
  bool ignore_parent_groups = false;

  // The product of the enabled groups' alphas from `object` up (stopping at a group that ignores its parents).
  static float AlphaOf(const SceneObject* object);
  // False when a group on the way up is not interactable.
  static bool AllowsInteraction(const SceneObject* object);
  // False when a group on the way up does not block raycasts (hits pass through).
  static bool BlocksRaycasts(const SceneObject* object);
};

}  // namespace engine
