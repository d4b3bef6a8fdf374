/*
 * Loads a reward card's thumbnail and decides whether its line art is tinted. LoadPicture shows
 * the spinner and starts the request; the answer goes through __FinishLoadPicture, where the base
 * class handles the texture and ApplyColorReplacement then sets the tint. picName links these
 * steps, since it identifies the picture the card currently stands for.
 */
#include "daily_story_events/rewards/ActivityRewardItem.h"

#include "content/catalogue/DataHelper.h"
#include "content/catalogue/IPicData.h"
#include "engine/core/scene_object.h"
#include "storage/LV_PicExtension.h"

std::shared_ptr<engine::Texture> ActivityRewardItem::LookupTextureFor(int kind, const TextureList& textures) {
  // Kind 0 (and anything below 1) would index before the list.
  if (kind < 1 || textures.empty()) return nullptr;
  // Kinds start at 1 and wrap around the list: with three textures, kind 3 takes index 2 and kind
  // 5 takes (5 - 1) % 3 = 1.
  return textures[static_cast<size_t>(kind - 1) % textures.size()];
}

void ActivityRewardItem::LoadPicture(const std::string& pictureName, LV_LoadSort priority) {
  picName = pictureName;
  if (engine::RawImage* view = rawImage.Get()) view->sceneObject()->SetActive(false);
  if (engine::Image* loading = loadingImg.Get()) loading->sceneObject()->SetActive(true);
  // Chosen once and captured, so the finish step gets the type that was requested even if the
  // picture is painted meanwhile.
  const PicTextureType kind =
      DataHelper::IsPictureHasPainted(pictureName) ? PicTextureType::Paint_Low : PicTextureType::NoPaint_Low;
  engine::Handle<ActivityRewardItem> self(this);
  const std::string bound = pictureName;
  LV_PicExtension::LoadPicture(rawImage.Get(), pictureName, kind, PicSourceType::Default, priority,
                               [self, bound, kind](engine::Texture2DPtr tex) {
                                 ActivityRewardItem* item = self.Get();
                                 // A card reused for another picture meanwhile drops the earlier one's answer.
                                 if (!item || item->picName != bound) return;
                                 item->__FinishLoadPicture(tex, kind);
                               });
}

void ActivityRewardItem::__FinishLoadPicture(const engine::Texture2DPtr& tex, PicTextureType type) {
  PictureItem::__FinishLoadPicture(tex, type);
  ApplyColorReplacement();
}

void ActivityRewardItem::ApplyColorReplacement() {
  LV_CornerRadius* corner = m_uiCorner.Get();
  if (!corner) return;
  std::shared_ptr<engine::Texture> lookup;
  const IPicData* data = DataHelper::GetGenericPicData(picName);
  if (data && data->GetPicDataType() == PicDataType::Normal && !DataHelper::IsPictureHasPainted(picName))
    lookup = LookupTextureFor(data->GetColorReplacementType(), m_templateTexs);
  if (lookup) corner->set_colorReplacementTex(lookup);
  // Set on both paths, because a reused card would otherwise keep the previous picture's tint.
  // With the switch off, the old lookup texture can stay in place.
  corner->set_replacementEnable(lookup != nullptr);
}
