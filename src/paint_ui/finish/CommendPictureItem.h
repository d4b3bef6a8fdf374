#pragma once

#include <string>
#include <vector>

#include "engine/canvas/sprite.h"
#include "engine/core/handle.h"
#include "ui/shared/PictureItem.h"
#include "ui/widgets/FrameAnimationPlayer.h"

// A recommended-picture cell: untappable, with its loading image animated, until its picture arrives.
class CommendPictureItem : public PictureItem {
 public:
  engine::Handle<FrameAnimationPlayer> frameAnimationPlayer;

  void LoadPicture(const std::string& pictureName, LV_LoadSort priority) override;
  void RefreshPicture(const std::string& pictureName) { LoadPicture(pictureName, LV_LoadSort::Normal); }
  void RefreshPicture() { LoadPicture(picName, LV_LoadSort::Normal); }
  void SetAnimationFrame(const std::vector<engine::SpritePtr>& sprites);
  void ReleasePicTexture();
  // Only the texture goes: the cell stays where it is.
  void Dispose() override { ReleasePicTexture(); }

 protected:
  void __FinishLoadPicture(const engine::Texture2DPtr& tex, PicTextureType type) override;
};
