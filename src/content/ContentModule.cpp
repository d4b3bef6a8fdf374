/*
 * Installs a default image source whose two callbacks look up the data manager when they are
 * called, so registration can come before the manager exists; a static flag makes repeat calls
 * return early.
 */
#include "content/ContentModule.h"

#include <utility>

#include "content/catalogue/DataManager.h"
#include "storage/LV_ImgLoadAgent.h"

void RegisterContentModule() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  LV_ImgLoadAgent::Source source;
  source.load = [](const std::string& id, PicTextureType t, PicSourceType s, LV_LoadSort p,
                   LV_ImgLoadAgent::TextureFinish onFinish) {
    if (DataManager* data = DataManager::InstanceNotAutoCreate()) {
      data->LoadPicture(id, t, s, p, std::move(onFinish));
    } else {
      // Without a manager the request finishes at once with null, so the requester still gets its
      // answer.
      onFinish(nullptr);
    }
  };
  source.abortLocal = [](const std::string& id, PicTextureType t) {
    if (DataManager* data = DataManager::InstanceNotAutoCreate()) data->AbortPictureLowLoading(id, t);
  };
  LV_ImgLoadAgent::Source::InstallDefault(std::move(source));
}
