#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/core/behaviour.h"
#include "engine/render/gradient.h"
#include "engine/render/texture2d.h"

// A small cache of colour-ramp textures made from a gradient, by key. Nothing in this version asks it for one.
class LV_DrawRampSpawn : public engine::Behaviour {
 public:
  static constexpr int kWidth = 256;

  engine::Gradient colorGradient;
  std::shared_ptr<engine::Texture2D> tempTexture;  // when set, every key gets it

  std::shared_ptr<engine::Texture2D> GetTexture(const std::string& key);
  std::shared_ptr<engine::Texture2D> CreateNewRampTexture(int width) const;

  void OnDestroy() override;

 private:
  std::map<std::string, std::shared_ptr<engine::Texture2D>> m_Cache;
};
