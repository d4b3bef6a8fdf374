#pragma once

#include <memory>

#include "engine/render/texture.h"

// A component beside an LV_ColorReplacement whose own program also replaces colours (the rounded corners): the
// colour replacement then forwards to it and makes no material of its own.
class IOtherColorReplacement {
 public:
  virtual ~IOtherColorReplacement() = default;
  virtual bool replacementEnable() const = 0;
  virtual void set_replacementEnable(bool enable) = 0;
  virtual std::shared_ptr<engine::Texture> colorReplacementTex() const = 0;
  virtual void set_colorReplacementTex(std::shared_ptr<engine::Texture> texture) = 0;
  virtual void ApplyImmediate() = 0;
};
