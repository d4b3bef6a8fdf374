/*
 * Reference counting and delayed release for cached textures and image data. Retain cancels a
 * pending release, and the Release that finds the count at 0 notes the time from which the waiting
 * period is measured. An image-data entry judges its own delay in Tick, while a texture entry
 * offers its delay and protection time to the cache manager.
 */
#include "content/catalogue/LV_ImgCache.h"

#include "engine/core/time.h"

namespace {

float Now() { return static_cast<float>(engine::Time::Game()); }

constexpr float kImageDataReleaseDelay = 2.0f;

}  // namespace

LV_ImgCache::LV_ImgCache(std::string picNameID, PicTextureType type, engine::Texture2DPtr texture)
    : m_Texture(std::move(texture)), m_PicNameID(std::move(picNameID)), m_PicTextureType(type) {}

void LV_ImgCache::Retain() {
  ++m_ReferenceCount;
  m_CheckRelease = false;
  m_ReleaseFlag = false;
}

void LV_ImgCache::Release() {
  if (m_ReferenceCount > 0) --m_ReferenceCount;
  // Further calls at count 0 leave the start time alone, so they cannot prolong the wait.
  if (m_ReferenceCount == 0 && !m_CheckRelease) {
    m_CheckRelease = true;
    m_StartCheckTime = Now();
  }
}

void LV_ImgCache::SetProtectedTime(float seconds) {
  m_ProtectedTime = seconds;
  m_ProtectedStartTime = Now();
}

float LV_ImgCache::GetTimeCheckForRelease() const {
  switch (m_PicTextureType) {
    case PicTextureType::NoPaint_Middle: return 1.0f;
    case PicTextureType::Paint_Middle: return 1.5f;
    case PicTextureType::NoPaint_High: return 0.5f;
    case PicTextureType::Paint_High: return 0.5f;
    default: return 1.5f;
  }
}

// After the first call the pointer is empty, so a second call does nothing.
void LV_ImgCache::Destroy(bool immediate) {
  if (!m_Texture) return;
  if (immediate) {
    m_Texture->Destroy();
  } else {
    m_Texture->DestroyAtEndOfFrame();
  }
  m_Texture.reset();
}

LV_ImageConfigCache::LV_ImageConfigCache(std::string picNameID, LV_ImageDataPtr data)
    : m_ImageData(std::move(data)), m_PicNameID(std::move(picNameID)), m_LastRetainTime(Now()) {}

void LV_ImageConfigCache::Retain() {
  ++m_ReferenceCount;
  m_CheckRelease = false;
  m_ReleaseFlag = false;
  m_LastRetainTime = Now();
}

void LV_ImageConfigCache::Release() {
  if (m_ReferenceCount > 0) --m_ReferenceCount;
  if (m_ReferenceCount == 0 && !m_CheckRelease) {
    m_CheckRelease = true;
    m_StartCheckTime = Now();
  }
}

// Drops every outstanding reference and skips the delay. A later Retain still takes the mark back.
void LV_ImageConfigCache::ForceMarkRelease() {
  m_ReferenceCount = 0;
  if (!m_CheckRelease) {
    m_CheckRelease = true;
    m_StartCheckTime = Now();
  }
  m_ReleaseFlag = true;
}

void LV_ImageConfigCache::Tick() {
  // An entry that was never released has no timer running, so a new one is not flagged however
  // long it stays unused.
  if (m_ReleaseFlag || !m_CheckRelease) return;
  if (Now() - m_StartCheckTime > kImageDataReleaseDelay) m_ReleaseFlag = true;
}

int LV_ImageConfigCache::GetMemorySizeKB() const {
  if (!m_ImageData) return 0;
  // The sizes are added before dividing, and the result rounds down: 1000 + 1000 bytes give 1, not
  // 0.
  return static_cast<int>((m_ImageData->imageBytes.size() + m_ImageData->imageIconBytes.size()) / 1024);
}
