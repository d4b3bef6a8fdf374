/*
 * Shows a built-in promotion picture, replaces it with a remote icon when the player's save
 * enables one and the download succeeds, and opens the promotion address on a tap. Both the icon
 * and the address come from the save, so without a loaded save the built-in picture stays and a
 * tap opens nothing.
 */
#include "home/gallery/banners/CustomADBanner.h"

#include "ads_analytics/EventMgr.h"
#include "content/agents/LV_PlayerConfigAgent.h"
#include "content/agents/LoadedPlayerSave.h"
#include "engine/core/scene_object.h"
#include "home/gallery/banners/PromotionLinks.h"
#include "storage/LV_PicExtension.h"

void CustomADBanner::Awake() {
  LV_ABanner::Awake();
  SetLeftRightScale();
  engine::RawImage* net = netBannerImg.Get();
  if (!net) return;
  // Hidden until a texture arrives, so a failed or refused load leaves the built-in picture
  // showing.
  net->sceneObject()->SetActive(false);
  LV_PlayerConfigAgent* player = LoadedPlayerSave();
  if (!player || !player->Open_big_banner_promotin_icon()) return;
  const std::string icon = player->Big_banner_promotin_icon().value_or("");
  if (!PromotionLinks::IsLoadableIconName(icon, "CustomADBanner icon")) return;
  engine::Handle<CustomADBanner> self(this);
  LV_PicExtension::LoadPicture(net, icon, PicTextureType::NetImageIcon, PicSourceType::OtherFiles,
                               [self](engine::Texture2DPtr tex) {
                                 CustomADBanner* b = self.Get();
                                 // The load may finish after the banner or its image is gone, or
                                 // without a texture.
                                 if (!b || !tex || !b->netBannerImg.Get()) return;
                                 LV_PicExtension::SetTexture(b->netBannerImg.Get(), tex);
                                 b->netBannerImg->sceneObject()->SetActive(true);
                                 if (engine::Image* img = b->originalBannerImg.Get()) img->SetEnabled(false);
                               });
}

void CustomADBanner::OnCllickBtn() {
  LV_ABanner::OnCllickBtn();
  LV_PlayerConfigAgent* player = LoadedPlayerSave();
  if (!player || !player->OpenCrossPromotion()) return;
  PromotionLinks::OpenWebAddress(player->OpenCrossPromotionURL().value_or(""), "CustomADBanner");
  // Counted only when cross promotion is switched on.
  EventMgr::SendClickCrossPromotionAD();
}
