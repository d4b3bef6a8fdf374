/*
 * Moves one cell between two states: loading, with its button off and the frames playing, and
 * loaded, with the picture shown in place of the loading image. LoadPicture enters the first and
 * __FinishLoadPicture the second. A null texture leaves the cell in the loading state, still
 * untappable.
 */
#include "paint_ui/finish/CommendPictureItem.h"

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "storage/LV_PicExtension.h"

void CommendPictureItem::LoadPicture(const std::string& pictureName, LV_LoadSort priority) {
  if (engine::Button* b = btn()) b->set_interactable(false);
  // A cell given no loading frames keeps its still loading image.
  if (FrameAnimationPlayer* player = frameAnimationPlayer.Get(); player && !player->imgFrames.empty()) player->Play(0);
  LOG_INFO("Play " + pictureName);
  StartLoad(pictureName, priority, true);
}

void CommendPictureItem::__FinishLoadPicture(const engine::Texture2DPtr& tex, PicTextureType) {
  if (tex) {
    if (engine::Button* b = btn()) b->set_interactable(true);
    LV_PicExtension::SetTexture(rawImage.Get(), tex);
    if (engine::RawImage* view = rawImage.Get()) view->sceneObject()->SetActive(true);
    if (engine::Image* loading = loadingImg.Get()) loading->sceneObject()->SetActive(false);
    if (FrameAnimationPlayer* player = frameAnimationPlayer.Get()) player->Stop(false);
  }
  // Told of a failed load too, with false, so whoever waits on this cell hears the outcome either
  // way.
  if (finishPicLoadHandle) finishPicLoadHandle(static_cast<bool>(tex));
}

// Takes effect at the next LoadPicture, which looks for frames once as it starts.
void CommendPictureItem::SetAnimationFrame(const std::vector<engine::SpritePtr>& sprites) {
  if (FrameAnimationPlayer* player = frameAnimationPlayer.Get()) player->imgFrames = sprites;
}

void CommendPictureItem::ReleasePicTexture() { LV_PicExtension::SetTexture(rawImage.Get(), nullptr); }
