#pragma once

// The counted handles of cached picture textures and image data.

#include <memory>
#include <string>

#include "engine/render/texture2d.h"
#include "storage/LV_ImageData.h"
#include "storage/PicTextureType.h"

// One cached texture. Every handle passed to a load callback has been retained once for its receiver, who
// releases it when done.
class ITextureCache {
 public:
  virtual ~ITextureCache() = default;
  virtual const std::string& GetPicNameID() const = 0;
  virtual PicTextureType GetPicTextureType() const = 0;
  virtual const engine::Texture2DPtr& GetTexture() const = 0;
  virtual void Retain() = 0;
  virtual void Release() = 0;
};

// One cached image data, with the same rule.
class IImageDataCache {
 public:
  virtual ~IImageDataCache() = default;
  virtual const std::string& GetPicNameID() const = 0;
  virtual const LV_ImageDataPtr& GetImageData() const = 0;
  virtual void Retain() = 0;
  virtual void Release() = 0;
};

using TextureCachePtr = std::shared_ptr<ITextureCache>;
using ImageDataCachePtr = std::shared_ptr<IImageDataCache>;
