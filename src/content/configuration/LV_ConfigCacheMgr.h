#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "content/catalogue/LV_ImgCache.h"
#include "engine/core/routine.h"
#include "framework/SceneSingleton.h"

// Names an entry to destroy during a texture tick.
struct TexCacheDestroyInfo {
  std::string picNameID;
  PicTextureType type;
};

// Keeps one copy of each picture texture and image data, hands out counted handles and frees an entry some
// time after its last user let it go. There is no size cap: only the release timers and the explicit
// clean-ups bound memory. Main thread only; the timers read the game clock.
class LV_ConfigCacheMgr : public SceneSingleton<LV_ConfigCacheMgr> {
 public:
  static constexpr double kTextureTickSeconds = 0.5;
  static constexpr double kImageDataTickSeconds = 1.3;
  static constexpr double kDestroyTickSeconds = 0.6;

  // The entry, or none for an empty id or a missing entry. They do not retain.
  std::shared_ptr<LV_ImgCache> GetTextureCache(const std::string& picNameID, PicTextureType type) const;
  std::shared_ptr<LV_ImageConfigCache> GetImageDataCache(const std::string& picNameID) const;

  // The entry of (id, type): the existing one unless replacing a different texture, in which case the old one
  // moves to the removal list (its holders keep it until they release it) and a new entry is made. The caller
  // retains what it gets.
  std::shared_ptr<LV_ImgCache> CacheTexture(const std::string& picNameID, PicTextureType type,
                                            const engine::Texture2DPtr& texture, bool replaceIfExistAndDifferent);
  std::shared_ptr<LV_ImageConfigCache> CacheImageData(const std::string& picNameID, const LV_ImageDataPtr& imageData,
                                                      bool replaceIfExistAndDifferent);

  void ReleaseTexture(const std::string& picNameID, PicTextureType type, bool instant);
  // Every entry of the id moves to the removal list (a painting was deleted).
  void RemoveTextureCache(const std::string& picNameID);
  // Frees every unreferenced texture now, protection and delays ignored.
  void ReleaseAllUnusedTextures();
  void ReleaseImageData(const std::string& picNameID);
  // Drops every image data at once; holders keep handles with no data.
  void ReleaseAllImageDatas();

  size_t textureEntryCount() const;
  size_t removedTextureCount() const { return m_RemovedTexCacheList.size(); }
  size_t imageDataEntryCount() const { return m_ImageDataCacheDic.size(); }

 protected:
  void OnInit() override;

 private:
  void _TickTextures(bool instant);
  engine::Routine _TextureTick();
  engine::Routine _ImageDataTick();
  engine::Routine _DestroyTick();

  std::map<std::string, std::map<PicTextureType, std::shared_ptr<LV_ImgCache>>> m_TexCacheDic;
  std::map<std::string, std::shared_ptr<LV_ImageConfigCache>> m_ImageDataCacheDic;
  std::vector<std::shared_ptr<LV_ImgCache>> m_RemovedTexCacheList;
};
