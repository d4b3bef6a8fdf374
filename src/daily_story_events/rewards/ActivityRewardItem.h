#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/canvas/image.h"
#include "engine/core/handle.h"
#include "engine/render/texture.h"
#include "storage/LV_LoadSort.h"
#include "ui/LV_CornerRadius.h"
#include "ui/shared/PictureItem.h"

// One card of the reward stack: the picture's low thumbnail (painted when the player painted it, else its line
// art), with a border and rounded corners; an unpainted catalogue picture of a colour-replacement kind is tinted
// through one of the window's lookup textures. A picture that never arrives keeps its spinner.
class ActivityRewardItem : public PictureItem {
 public:
  using TextureList = std::vector<std::shared_ptr<engine::Texture>>;

  engine::Handle<engine::Image> border;
  engine::Handle<LV_CornerRadius> m_uiCorner;
  TextureList m_templateTexs;

  void LoadPicture(const std::string& pictureName, LV_LoadSort priority) override;

  // The lookup texture for a colour-replacement kind: none below kind 1 or without textures, else (kind - 1)
  // modulo their count.
  static std::shared_ptr<engine::Texture> LookupTextureFor(int kind, const TextureList& textures);

 protected:
  void __FinishLoadPicture(const engine::Texture2DPtr& tex, PicTextureType type) override;

 private:
  void ApplyColorReplacement();
};
