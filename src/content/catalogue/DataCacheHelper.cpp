/*
 * Frees picture memory in two steps, emptying views and then releasing textures; the two public
 * clean-ups differ only in the test that picks the views.
 */
#include "content/catalogue/DataCacheHelper.h"

#include <functional>

#include "content/configuration/LV_ConfigCacheMgr.h"
#include "storage/LV_ImgLoadAgent.h"
#include "storage/LV_ImgLoadAgentControl.h"

namespace {

// The order matters: a texture still held by a view does not count as unused, so the views must
// let go first. Either manager may be absent, and its step is then skipped.
void EmptyViewsThenFreeUnused(const std::function<bool(LV_ImgLoadAgent*)>& match) {
  if (LV_ImgLoadAgentControl* agents = LV_ImgLoadAgentControl::InstanceNotAutoCreate())
    agents->RemoveAllTextures(match);
  if (LV_ConfigCacheMgr* caches = LV_ConfigCacheMgr::InstanceNotAutoCreate()) caches->ReleaseAllUnusedTextures();
}

}  // namespace

void DataCacheHelper::ClearPicCache_OnStartPaint() {
  EmptyViewsThenFreeUnused(
      [](LV_ImgLoadAgent* agent) { return agent->currentPicTextureType() != PicTextureType::NoPaint_Middle; });
}

void DataCacheHelper::ClearPicCache_OnStorybook() {
  EmptyViewsThenFreeUnused([](LV_ImgLoadAgent* agent) {
    const PicSourceType source = agent->currentPicSourceType();
    return agent->currentPicTextureType() != PicTextureType::NoPaint_Middle && source != PicSourceType::Story_Net &&
           source != PicSourceType::Story_Cover;
  });
}
