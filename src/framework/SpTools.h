#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/canvas/sprite.h"

// Sprites from the packaged atlases under "UI/Atlas/", each atlas loaded once and cached by name. Main thread.
class SpTools {
 public:
  static constexpr const char* kAtlasFolder = "UI/Atlas/";

  // None when either name is empty (nothing is loaded then).
  static engine::SpritePtr GetSprite(const std::string& spriteName, const std::string& atlasName);
  static engine::SpritePtr LoadSprite(const std::string& atlasName, const std::string& spriteName);
  static void Clear();

 private:
  static inline std::map<std::string, std::shared_ptr<engine::SpriteAtlas>> m_AtlasDic;
};
