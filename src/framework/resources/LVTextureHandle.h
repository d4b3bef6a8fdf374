#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/render/texture2d.h"

// Hands out textures by name from a list set on the component (in its template: a list of {"asset": P}).
class LVTextureHandle : public engine::Behaviour {
 public:
  std::vector<std::shared_ptr<engine::Texture2D>> textures;

  // The first texture of that name; none without a list or a match.
  std::shared_ptr<engine::Texture2D> GetTexture(const std::string& textureName) const;
};

// Registers the framework's components that templates use (LVTextureHandle, LVPathDirty, effects, localised labels).
void RegisterFrameworkTypes();
