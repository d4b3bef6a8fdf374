/*
 * Forwards the screens' calls to the replay manager once the manager is known to exist and, for
 * playing, to hold the requested picture. Preprocess first loads the picture data and continues in
 * the load callback, where the manager takes over the completion. No playback state is kept here:
 * the manager's picture id and state decide whether Play and PlayAndRecord go ahead. A screen
 * therefore calls Preprocess and waits for true before it plays.
 */
#include "paint/replay/LV_DrawPlaybackHelper.h"

#include <stdexcept>

#include "content/catalogue/DataManager.h"
#include "engine/core/log.h"
#include "engine/render/renderer.h"
#include "paint/session/LV_DrawMgr.h"
#include "paint/replay/LV_DrawPlaybackMgr.h"

namespace {
void RefuseRecording(const LV_DrawPlaybackDataPtr& data) {
  if (data && data->onAllFinish) data->onAllFinish(0);
}
}  // namespace

void LV_DrawPlaybackHelper::Preprocess(const std::string& picNameID, std::function<void(bool ok)> onFinish) {
  Preprocess(picNameID, LV_DrawPlaybackDef::Normal, std::move(onFinish));
}

void LV_DrawPlaybackHelper::Preprocess(const std::string& picNameID, LV_DrawPlaybackDef playbackType,
                                       std::function<void(bool ok)> onFinish) {
  // Id and callback are captured by value because the load callback carries a copy of this lambda
  // and may run after Preprocess has returned.
  auto notFound = [picNameID, onFinish] {
    LOG_WARNING("找不到图片，请确认图片id是否正确，id = " + picNameID);
    if (onFinish) onFinish(false);
  };
  if (picNameID.empty()) {
    if (onFinish) onFinish(false);
    return;
  }
  DataManager* data = DataManager::InstanceNotAutoCreate();
  if (!data) {
    notFound();
    return;
  }
  data->LoadImageDataWithLoadType(
      picNameID, LV_LoadSort::High, ImageDataLoadType::NoNeedUpdate,
      [picNameID, playbackType, onFinish, notFound](ImageDataCachePtr handle, LoadResultType) {
        LV_ImageDataPtr imageData = handle ? handle->GetImageData() : nullptr;
        // The picture data is shared: the replay keeps it alive without holding the cache entry.
        if (handle) handle->Release();
        if (!imageData) {
          notFound();
          return;
        }
        LV_DrawPlaybackMgr* mgr = LV_DrawPlaybackMgr::Instance();
        if (!mgr) {
          if (onFinish) onFinish(false);  // the replay is gone with its scene
          return;
        }
        // From here StartPreprocess reports through onFinish itself, with false when another
        // replay is still prepared, so it is not called here.
        mgr->StartPreprocess(picNameID, std::move(imageData), playbackType, onFinish);
      });
}

void LV_DrawPlaybackHelper::Play(const std::string& picNameID, std::function<void()> onFinish) {
  LV_DrawPlaybackMgr* mgr = LV_DrawPlaybackMgr::InstanceNotAutoCreate();
  if (!mgr || mgr->CurrentPicNameID() != picNameID) {
    if (onFinish) onFinish();
    return;
  }
  // Play reads the capture switch to decide whether to record, so it is turned off first.
  mgr->DisableFrameRenderer();
  mgr->Play(std::move(onFinish));
}

void LV_DrawPlaybackHelper::PlayAndRecord(const std::string& picNameID, LV_DrawPlaybackDataPtr recordContextData) {
  LV_DrawPlaybackMgr* mgr = LV_DrawPlaybackMgr::InstanceNotAutoCreate();
  // Refused before the recorder is touched, so a recording under way keeps its own parameters.
  if (!mgr || mgr->CurrentPicNameID() != picNameID || mgr->CurrentState() != LV_DrawPlaybackMgr::State::Ready) {
    RefuseRecording(recordContextData);
    return;
  }
  // The parameters go in before Play, which computes the frame count from them. The null callback
  // loses nothing: the recording reports through onAllFinish, with 0 frames when no usable record
  // is found.
  mgr->EnableFrameRenderer(std::move(recordContextData));
  mgr->Play(nullptr);
}

void LV_DrawPlaybackHelper::PlayToEnd() {
  if (LV_DrawPlaybackMgr* mgr = LV_DrawPlaybackMgr::InstanceNotAutoCreate()) mgr->PlayToEnd();
}

void LV_DrawPlaybackHelper::BreakAndResetPlayback() {
  if (LV_DrawPlaybackMgr* mgr = LV_DrawPlaybackMgr::InstanceNotAutoCreate()) mgr->BreakAndResetPlayback();
}

engine::RenderTargetPtr LV_DrawPlaybackHelper::GetPlaybackTexture() {
  LV_DrawPlaybackMgr* mgr = LV_DrawPlaybackMgr::InstanceNotAutoCreate();
  return mgr ? mgr->GetPlaybackTexture() : nullptr;
}

std::array<engine::Vector3, 4> LV_DrawPlaybackHelper::ConvertScenePaintTexCornerToUIPos() {
  LV_DrawMgr* pc = LV_DrawMgr::InstanceNotAutoCreate();
  if (!pc)
    throw std::runtime_error("PaintPlaybackHelper: ConvertScenePaintTexCornerToUIPos(): PaintController is null!");
  std::array<engine::Vector3, 4> corners{};
  const engine::MeshRenderer* renderer = pc->GetRenderer();
  // A missing renderer gives four zero corners, while a missing paint manager throws.
  if (!renderer) return corners;
  const engine::Bounds b = renderer->bounds();
  const engine::Vector3 c = b.center, e = b.extents;
  // With centre (1, 2) and extents (3, 4) the corners run (-2, -2), (-2, 6), (4, 6), (4, -2), all
  // at the centre's z.
  corners = {engine::Vector3{c.x - e.x, c.y - e.y, c.z}, engine::Vector3{c.x - e.x, c.y + e.y, c.z},
             engine::Vector3{c.x + e.x, c.y + e.y, c.z}, engine::Vector3{c.x + e.x, c.y - e.y, c.z}};
  for (auto& p : corners) p = transformWorldPosToUIWorldPos ? transformWorldPosToUIWorldPos(p) : engine::Vector3{};
  return corners;
}
