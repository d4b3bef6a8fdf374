#pragma once

#include "storage/PictureCaches.h"

// A texture entry of the cache manager. Times are game-clock seconds.
class LV_ImgCache final : public ITextureCache {
 public:
  LV_ImgCache(std::string picNameID, PicTextureType type, engine::Texture2DPtr texture);

  const std::string& GetPicNameID() const override { return m_PicNameID; }
  PicTextureType GetPicTextureType() const override { return m_PicTextureType; }
  const engine::Texture2DPtr& GetTexture() const override { return m_Texture; }
  // Count + 1; the release timer and the release flag go off.
  void Retain() override;
  // Count - 1 when above 0; at 0 the release timer starts unless it runs already.
  void Release() override;

  // Keeps the entry for `seconds` from now, whatever its release timer says (the painting save protects the
  // thumbnails it stores).
  void SetProtectedTime(float seconds);
  // How long an unreferenced texture of this kind waits before it is freed.
  float GetTimeCheckForRelease() const;
  // Destroys the texture at once or at the end of the frame, and drops it.
  void Destroy(bool immediate);

  int referenceCount() const { return m_ReferenceCount; }
  bool releaseFlag() const { return m_ReleaseFlag; }

 private:
  friend class LV_ConfigCacheMgr;
  bool IsProtected(float now) const { return m_ProtectedTime >= 0 && now - m_ProtectedStartTime < m_ProtectedTime; }

  engine::Texture2DPtr m_Texture;
  std::string m_PicNameID;
  PicTextureType m_PicTextureType;
  int m_ReferenceCount = 0;
  bool m_CheckRelease = false;
  float m_StartCheckTime = 0;
  float m_ProtectedTime = -1;
  float m_ProtectedStartTime = 0;
  bool m_ReleaseFlag = false;
};

// An image-data entry of the cache manager.
class LV_ImageConfigCache final : public IImageDataCache {
 public:
  LV_ImageConfigCache(std::string picNameID, LV_ImageDataPtr data);

  const std::string& GetPicNameID() const override { return m_PicNameID; }
  const LV_ImageDataPtr& GetImageData() const override { return m_ImageData; }
  void Retain() override;
  void Release() override;

  void Destroy() { m_ImageData.reset(); }
  void ForceMarkRelease();
  // Sets the release flag once the entry has been unreferenced for more than 2 s.
  void Tick();

  int referenceCount() const { return m_ReferenceCount; }
  bool releaseFlag() const { return m_ReleaseFlag; }
  float lastRetainTime() const { return m_LastRetainTime; }
  // The line art and icon bytes, in KiB.
  int GetMemorySizeKB() const;

 private:
  LV_ImageDataPtr m_ImageData;
  std::string m_PicNameID;
  int m_ReferenceCount = 0;
  float m_LastRetainTime = 0;
  bool m_CheckRelease = false;
  float m_StartCheckTime = 0;
  bool m_ReleaseFlag = false;
};
