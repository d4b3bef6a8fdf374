#include "paint/processing/PaintProcessingSources.h"

#include <memory>
#include <optional>
#include <string>

#include "content/catalogue/DataManager.h"
#include "content/configuration/LV_ConfigCacheMgr.h"
#include "paint/processing/LV_DrawImgHandleTask.h"
#include "storage/LV_LoadSort.h"
#include "storage/PicTextureType.h"

namespace {

constexpr PicTextureType kLineArtKind = PicTextureType::NoPaint_High;

// Gives one cache reference back. Through the cache by id (so an instant release frees the entry at once) while the
// entry is still the one handed out; an entry that was replaced meanwhile sits in the cache's removal list, where
// its own reference is dropped.
void GiveBack(const TextureCachePtr& handle, const std::string& picNameID, bool instant) {
  LV_ConfigCacheMgr* cache = LV_ConfigCacheMgr::InstanceNotAutoCreate();
  if (cache && cache->GetTextureCache(picNameID, kLineArtKind) == handle) {
    cache->ReleaseTexture(picNameID, kLineArtKind, instant);
  } else {
    handle->Release();
  }
}

bool LineTextureFromDataLayer(const std::string& picNameID, std::function<void(std::optional<PicTextureLease>)> done) {
  DataManager* data = DataManager::InstanceNotAutoCreate();
  if (!data) return false;
  data->LoadPicture(picNameID, kLineArtKind, LV_LoadSort::Top, [picNameID, done](TextureCachePtr handle) {
    if (!handle) {
      done(std::nullopt);
      return;
    }
    // The lease gives its reference back exactly once, even if it is copied.
    auto given = std::make_shared<bool>(false);
    done(PicTextureLease{handle->GetTexture(), [handle, picNameID, given](bool instant) {
                           if (*given) return;
                           *given = true;
                           GiveBack(handle, picNameID, instant);
                         }});
  });
  return true;
}

}  // namespace

void RegisterPaintProcessingSources() { LV_DrawImgHandleTask::SetLineTextureSource(LineTextureFromDataLayer); }
