/*
 * Loads a stored image through the file loader and leaves it in the texture cache. Each way out
 * passes through Hand, so a caller that gave a callback hears of failure as well as success. The
 * finish handler keeps its own copies of the arguments, because it can run after Load has
 * returned.
 */
#include "content/catalogue/StoredTextureLoader.h"

#include <memory>
#include <utility>

#include "content/configuration/LV_ConfigCacheMgr.h"
#include "engine/core/log.h"
#include "storage/LV_FileLoader.h"
#include "storage/StorageName.h"

namespace {

void Hand(const StoredTextureLoader::TextureFinish& onFinish, TextureCachePtr entry) {
  if (!onFinish) return;
  // The reference is taken before the callback sees the entry, and the receiver has to release it.
  // Without a callback none is taken, as nobody would give it back.
  if (entry) entry->Retain();
  onFinish(std::move(entry));
}

}  // namespace

void StoredTextureLoader::Load(const std::string& cacheId, PicTextureType type, const std::string& path,
                               LV_LoadSort priority, const std::string& warning, TextureFinish onFinish) {
  LV_FileLoader* loader = LV_FileLoader::Instance();
  if (!loader) {
    Hand(onFinish, nullptr);
    return;
  }
  loader->LoadTexture(
      path, LV_FilePathType::www_Persistent_full, priority, true, false,
      [cacheId, type, path, warning, onFinish](const std::shared_ptr<LV_ImgLoadPull>& request) {
        if (request->error()) {
          LOG_WARNING(StorageName::Printable(warning + "filePath = " + path + ", error = " + *request->error()));
          Hand(onFinish, nullptr);
          return;
        }
        engine::Texture2DPtr texture = request->texture();
        if (!texture) {
          Hand(onFinish, nullptr);
          return;
        }
        LV_ConfigCacheMgr* caches = LV_ConfigCacheMgr::Instance();
        // Another load may have filled this slot while the file was being read. The comparison
        // spares a texture that the entry itself holds.
        if (auto entry = caches->GetTextureCache(cacheId, type)) {
          // The cache already holds one: the surplus texture goes.
          if (entry->GetTexture() != texture) texture->Destroy();
          Hand(onFinish, entry);
          return;
        }
        texture->SetName(cacheId);
        texture->SetFilterMode(engine::FilterMode::Bilinear);
        texture->SetWrapMode(engine::WrapMode::Clamp);
        Hand(onFinish, caches->CacheTexture(cacheId, type, texture, false));
      });
}
