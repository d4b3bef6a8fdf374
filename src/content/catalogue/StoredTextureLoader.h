#pragma once

#include <functional>
#include <string>

#include "storage/PictureCaches.h"
#include "storage/LV_LoadSort.h"
#include "storage/PicTextureType.h"

// The data layer's one road from a stored image file to the texture cache, for the picture textures of the data
// registry and the story assets alike.
class StoredTextureLoader {
 public:
  using TextureFinish = std::function<void(TextureCachePtr)>;

  // Reads the image at `path` (a full path in the persistent folder) through the file loader and caches it under
  // (cacheId, type), named cacheId, bilinear and clamped. When the cache got an entry meanwhile, that one is handed
  // and the surplus texture destroyed. onFinish (may be none) gets the entry retained once for it, or null: no file
  // loader, a read error (a warning starting with `warning`) or no texture.
  static void Load(const std::string& cacheId, PicTextureType type, const std::string& path, LV_LoadSort priority,
                   const std::string& warning, TextureFinish onFinish);
};
