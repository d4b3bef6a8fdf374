#pragma once

#include <functional>
#include <optional>
#include <string>

#include "storage/PictureCaches.h"
#include "engine/core/behaviour.h"
#include "storage/LV_LoadSort.h"
#include "storage/PicSourceType.h"
#include "storage/PicTextureType.h"

// Remembers which picture texture one recycled view is meant to show: holds one reference on the cache handle
// whose texture it shows, cancels a request that a newer one supersedes, and releases answers that arrive for
// a request no longer wanted (their callbacks are never called). Attached on demand to the view's object by
// LV_PicExtension. Main thread only.
class LV_ImgLoadAgent : public engine::Behaviour {
 public:
  using TextureFinish = std::function<void(TextureCachePtr)>;

  // Where textures come from. The data layer above installs its picture loader as the default at start-up; a test
  // may put a scripted source over it (Get), which Reset removes again. With neither, every load answers null.
  struct Source {
    std::function<void(const std::string&, PicTextureType, PicSourceType, LV_LoadSort, TextureFinish)> load;
    std::function<void(const std::string&, PicTextureType)> abortLocal;
    static Source& Get();
    static void Reset();
    static void InstallDefault(Source source);
    [[nodiscard]] static const Source& Default();
  };

  void InitIfNeed();
  // onFinish gets the texture (or null); an empty id answers null at once and keeps what is held.
  void LoadPicture(const std::string& picNameID, PicTextureType tType, PicSourceType sType, LV_LoadSort priority,
                   std::function<void(engine::Texture2DPtr)> onFinish);
  void OnSetTexture(const engine::Texture2DPtr& texture);
  void ReleaseIfNeed();
  void AbortIfNeed();

  PicTextureType currentPicTextureType() const { return m_PicTextureType; }
  PicSourceType currentPicSourceType() const { return m_PicSourceType; }
  bool IsLoading() const { return m_IsLoading; }
  const std::optional<std::string>& currentPicNameID() const { return m_PicNameID; }
  bool HoldsHandle() const { return m_CurTextureCache != nullptr; }

 protected:
  void Awake() override { InitIfNeed(); }
  void OnDestroy() override;

 private:
  void OnAnswer(const std::string& requestId, PicTextureType requestType, TextureCachePtr answer,
                const std::function<void(engine::Texture2DPtr)>& onFinish);
  bool IsRemembered(const std::string& id, PicTextureType type) const {
    return m_PicNameID && *m_PicNameID == id && m_PicTextureType == type;
  }

  TextureCachePtr m_CurTextureCache;
  std::optional<std::string> m_PicNameID;
  PicTextureType m_PicTextureType = PicTextureType::NoPaint_Low;
  PicSourceType m_PicSourceType = PicSourceType::Default;
  bool m_IsLoading = false;
  bool m_IsInit = false;
};
