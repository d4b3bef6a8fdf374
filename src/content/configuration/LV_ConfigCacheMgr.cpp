/*
 * Textures and image data sit in two maps of shared entries, and lookups and inserts only touch
 * those maps. OnInit starts three endless routines that do the freeing over time: one times out
 * textures in the map, one ticks image data entry by entry, and one empties the removal list. A
 * texture pushed out of its map by a replacement or a removal goes to that list and is destroyed
 * once its reference count is below 1. The explicit release calls reuse the same pass or walk the
 * same containers, so code that changes a container must allow for a routine paused between
 * frames.
 */
#include "content/configuration/LV_ConfigCacheMgr.h"

#include "engine/core/time.h"
#include "framework/pools/LVListPool.h"

// Both levels are searched with find, so asking for an unknown id never adds an empty inner map.
std::shared_ptr<LV_ImgCache> LV_ConfigCacheMgr::GetTextureCache(const std::string& picNameID,
                                                                PicTextureType type) const {
  if (picNameID.empty()) return nullptr;
  auto outer = m_TexCacheDic.find(picNameID);
  if (outer == m_TexCacheDic.end()) return nullptr;
  auto inner = outer->second.find(type);
  return inner == outer->second.end() ? nullptr : inner->second;
}

std::shared_ptr<LV_ImageConfigCache> LV_ConfigCacheMgr::GetImageDataCache(const std::string& picNameID) const {
  if (picNameID.empty()) return nullptr;
  auto it = m_ImageDataCacheDic.find(picNameID);
  return it == m_ImageDataCacheDic.end() ? nullptr : it->second;
}

std::shared_ptr<LV_ImgCache> LV_ConfigCacheMgr::CacheTexture(const std::string& picNameID, PicTextureType type,
                                                             const engine::Texture2DPtr& texture,
                                                             bool replaceIfExistAndDifferent) {
  if (picNameID.empty() || !texture) return nullptr;
  // Creates the inner map on first use of the id. It stays in place when its last texture times
  // out, which is why textureEntryCount adds up inner sizes instead of counting ids.
  auto& inner = m_TexCacheDic[picNameID];
  if (auto it = inner.find(type); it != inner.end()) {
    // Textures are compared by handle, so caching the same texture again returns the current entry
    // even when replacing is asked for.
    if (!replaceIfExistAndDifferent || it->second->GetTexture() == texture) return it->second;
    // The list must take its share before the erase, which invalidates the iterator.
    m_RemovedTexCacheList.push_back(it->second);
    inner.erase(it);
  }
  auto entry = std::make_shared<LV_ImgCache>(picNameID, type, texture);
  inner[type] = entry;
  return entry;
}

std::shared_ptr<LV_ImageConfigCache> LV_ConfigCacheMgr::CacheImageData(const std::string& picNameID,
                                                                       const LV_ImageDataPtr& imageData,
                                                                       bool replaceIfExistAndDifferent) {
  if (!imageData || picNameID.empty()) return nullptr;
  if (auto it = m_ImageDataCacheDic.find(picNameID); it != m_ImageDataCacheDic.end()) {
    if (!replaceIfExistAndDifferent || it->second->GetImageData() == imageData) return it->second;
    // Unlike a replaced texture, replaced image data is destroyed at once, without looking at who
    // still holds the entry.
    it->second->Destroy();
    m_ImageDataCacheDic.erase(it);
  }
  auto entry = std::make_shared<LV_ImageConfigCache>(picNameID, imageData);
  m_ImageDataCacheDic[picNameID] = entry;
  return entry;
}

void LV_ConfigCacheMgr::ReleaseTexture(const std::string& picNameID, PicTextureType type, bool instant) {
  if (auto entry = GetTextureCache(picNameID, type)) {
    entry->Release();
    // The instant pass covers the whole texture map, so other entries already waiting for their
    // release check go too.
    if (instant) _TickTextures(true);
  }
}

void LV_ConfigCacheMgr::RemoveTextureCache(const std::string& picNameID) {
  auto outer = m_TexCacheDic.find(picNameID);
  if (outer == m_TexCacheDic.end()) return;
  for (auto& [type, entry] : outer->second) m_RemovedTexCacheList.push_back(entry);
  m_TexCacheDic.erase(outer);
}

void LV_ConfigCacheMgr::ReleaseAllUnusedTextures() {
  _TickTextures(true);
  // Walking from the back means an erase shifts only elements already visited. The test before the
  // decrement ends the loop at index 0 without wrapping the unsigned counter.
  for (size_t i = m_RemovedTexCacheList.size(); i-- > 0;) {
    if (m_RemovedTexCacheList[i]->referenceCount() < 1) {
      m_RemovedTexCacheList[i]->Destroy(true);
      m_RemovedTexCacheList.erase(m_RemovedTexCacheList.begin() + static_cast<std::ptrdiff_t>(i));
    }
  }
}

void LV_ConfigCacheMgr::ReleaseImageData(const std::string& picNameID) {
  if (auto entry = GetImageDataCache(picNameID)) entry->Release();
}

void LV_ConfigCacheMgr::ReleaseAllImageDatas() {
  for (auto& [id, entry] : m_ImageDataCacheDic) {
    entry->ForceMarkRelease();
    entry->Destroy();
  }
  // The image data routine may be paused with a snapshot of these entries. Once the map is empty
  // its lookup finds no match, so it does not destroy them a second time.
  m_ImageDataCacheDic.clear();
}

size_t LV_ConfigCacheMgr::textureEntryCount() const {
  size_t count = 0;
  for (const auto& [id, inner] : m_TexCacheDic) count += inner.size();
  return count;
}

void LV_ConfigCacheMgr::OnInit() {
  StartRoutine(_TextureTick());
  StartRoutine(_ImageDataTick());
  StartRoutine(_DestroyTick());
}

// Works in two phases, since erasing inside the nested loops would invalidate their iterators: the
// first marks and collects the keys, the second destroys and erases. An instant pass skips
// protection and the delay but still needs m_CheckRelease, so textures not up for release stay.
void LV_ConfigCacheMgr::_TickTextures(bool instant) {
  const float now = static_cast<float>(engine::Time::Game());
  auto collected = LVListPool<TexCacheDestroyInfo>::Pop();
  for (auto& [id, inner] : m_TexCacheDic) {
    for (auto& [type, entry] : inner) {
      if (entry->m_ReleaseFlag) continue;
      if (!instant && entry->IsProtected(now)) continue;
      if (!entry->m_CheckRelease) continue;
      // The delay must be exceeded, not just reached: with a check started at 10 and a delay of 5,
      // the entry stays at 15 and goes at the first later pass.
      if (!instant && now - entry->m_StartCheckTime <= entry->GetTimeCheckForRelease()) continue;
      entry->m_ReleaseFlag = true;
      collected->push_back({id, type});
    }
  }
  for (const TexCacheDestroyInfo& info : *collected) {
    auto& inner = m_TexCacheDic[info.picNameID];
    if (auto it = inner.find(info.type); it != inner.end()) {
      it->second->Destroy(instant);
      inner.erase(it);
    }
  }
  LVListPool<TexCacheDestroyInfo>::Push(std::move(collected));
}

engine::Routine LV_ConfigCacheMgr::_TextureTick() {
  const engine::WaitSeconds wait{kTextureTickSeconds};
  while (true) {
    co_yield wait;
    _TickTextures(false);
  }
}

engine::Routine LV_ConfigCacheMgr::_ImageDataTick() {
  const engine::WaitSeconds wait{kImageDataTickSeconds};
  while (true) {
    co_yield wait;
    // The loop yields between entries and the map can change meanwhile, so it walks a copy whose
    // shared pointers keep the entries alive. One entry is ticked per frame: 60 entries take about
    // 60 frames on top of the wait.
    std::vector<std::shared_ptr<LV_ImageConfigCache>> snapshot;
    for (const auto& [id, entry] : m_ImageDataCacheDic) snapshot.push_back(entry);
    for (const auto& entry : snapshot) {
      entry->Tick();
      if (entry->releaseFlag()) {
        // Only the entry that was released goes: a newer entry cached under the same id stays.
        auto it = m_ImageDataCacheDic.find(entry->GetPicNameID());
        if (it != m_ImageDataCacheDic.end() && it->second == entry) {
          m_ImageDataCacheDic.erase(it);
          entry->Destroy();
        }
      }
      co_yield engine::NextFrame{};
    }
  }
}

engine::Routine LV_ConfigCacheMgr::_DestroyTick() {
  const engine::WaitSeconds wait{kDestroyTickSeconds};
  while (true) {
    co_yield wait;
    // Due entries leave the removal list before the first yield, so ReleaseAllUnusedTextures
    // cannot meet them again while this routine spreads their destruction over frames.
    std::vector<std::shared_ptr<LV_ImgCache>> due;
    for (size_t i = m_RemovedTexCacheList.size(); i-- > 0;) {
      if (m_RemovedTexCacheList[i]->referenceCount() < 1) {
        due.push_back(m_RemovedTexCacheList[i]);
        m_RemovedTexCacheList.erase(m_RemovedTexCacheList.begin() + static_cast<std::ptrdiff_t>(i));
      }
    }
    for (const auto& entry : due) {
      entry->Destroy(false);
      co_yield engine::NextFrame{};
    }
  }
}
