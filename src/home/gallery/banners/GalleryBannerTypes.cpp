/*
 * Makes the gallery's banner components known to the engine's type registry by name, with the
 * fields that can be set from outside. Each registration pairs a class with a string, and each
 * Field call pairs a string with a member pointer. The strings are separate from the C++ names, so
 * renaming a member leaves its string as it was. Members that are left out, such as the banner
 * lists and flags the code fills itself, are run-time state.
 */
#include "home/gallery/banners/GalleryBannerTypes.h"

#include "engine/core/type_registry.h"
#include "home/gallery/banners/CustomADBanner.h"
#include "home/gallery/banners/EditorChoiceBanner.h"
#include "home/gallery/banners/LV_DailyBn.h"
#include "home/gallery/banners/LV_FBMore.h"
#include "home/gallery/banners/LV_GUSHIBanner.h"
#include "home/gallery/banners/LV_GalleryBanners.h"
#include "home/gallery/banners/LV_GalleryPanelBnClock.h"
#include "home/gallery/banners/LV_GalleryPanelBnSR.h"
#include "home/gallery/banners/PromotionBtnPanel.h"
#include "home/gallery/tags/GalleryAnalyticsTags.h"

// Has to run before anything looks these components up in the registry by name.
void RegisterGalleryBannerComponents() {
  using engine::TypeRegistry;
  TypeRegistry::Register<LV_GalleryPanelBnSR>("LV_GalleryPanelBnSR")
      .Field("minSpeed", &LV_GalleryPanelBnSR::minSpeed)
      .Field("maxSpeed", &LV_GalleryPanelBnSR::maxSpeed)
      .Field("defaultSpeed", &LV_GalleryPanelBnSR::defaultSpeed);
  // The handles may stay unset: LV_GalleryBanners tests each one before use. lightSpace is given
  // for a canvas 1080 wide, and PanelInit rescales it.
  TypeRegistry::Register<LV_GalleryBanners>("LV_GalleryBanners")
      .Field("newBannersRoot", &LV_GalleryBanners::newBannersRoot)
      .Field("crossPromotionBanner", &LV_GalleryBanners::crossPromotionBanner)
      .Field("topPageLightsRoot", &LV_GalleryBanners::topPageLightsRoot)
      .Field("topSr", &LV_GalleryBanners::topSr)
      .Field("activeLight", &LV_GalleryBanners::activeLight)
      .Field("unactiveLight", &LV_GalleryBanners::unactiveLight)
      .Field("lightSpace", &LV_GalleryBanners::lightSpace)
      .Field("topBannerHeight", &LV_GalleryBanners::topBannerHeight)
      .Field("m_promotionBtn", &LV_GalleryBanners::m_promotionBtn);
  TypeRegistry::Register<PromotionBtnPanel>("PromotionBtnPanel")
      .Field("btn", &PromotionBtnPanel::btn)
      .Field("animateObj", &PromotionBtnPanel::animateObj)
      .Field("netRawImage", &PromotionBtnPanel::netRawImage);
  // The second template argument names the base class. LV_ABanner is the type by which
  // LV_GalleryBanners looks for banners among the children of newBannersRoot.
  TypeRegistry::Register<CustomADBanner, LV_ABanner>("CustomADBanner")
      .Field("originalBannerImg", &CustomADBanner::originalBannerImg)
      .Field("netBannerImg", &CustomADBanner::netBannerImg);
  TypeRegistry::Register<EditorChoiceBanner, LV_ABanner>("EditorChoiceBanner")
      .Field("targetRawImg", &EditorChoiceBanner::targetRawImg)
      .Field("adImg", &EditorChoiceBanner::adImg)
      .Field("paintBtn", &EditorChoiceBanner::paintBtn);
  // Both variants name EditorChoiceBanner, registered just above, as their base and list no fields
  // of their own; c_id gets its value in the class.
  TypeRegistry::Register<EditorChoiceBanner1, EditorChoiceBanner>("EditorChoiceBanner1");
  TypeRegistry::Register<EditorChoiceBanner2, EditorChoiceBanner>("EditorChoiceBanner2");
  TypeRegistry::Register<LV_GUSHIBanner, LV_ABanner>("LV_GUSHIBanner")
      .Field("rawImaBG", &LV_GUSHIBanner::rawImaBG)
      .Field("clickBtn", &LV_GUSHIBanner::clickBtn)
      .Field("title", &LV_GUSHIBanner::title)
      .Field("content", &LV_GUSHIBanner::content);
  // The box and content parts are separate fields because SetDailyBoxShow switches between boxObj
  // and contentObj.
  TypeRegistry::Register<LV_DailyBn, LV_ABanner>("LV_DailyBn")
      .Field("rawImaBG", &LV_DailyBn::rawImaBG)
      .Field("boxObj", &LV_DailyBn::boxObj)
      .Field("contentObj", &LV_DailyBn::contentObj)
      .Field("boxBtn", &LV_DailyBn::boxBtn)
      .Field("boxBtnText", &LV_DailyBn::boxBtnText)
      .Field("boxTitle", &LV_DailyBn::boxTitle)
      .Field("contentBtn", &LV_DailyBn::contentBtn)
      .Field("contentBtnText", &LV_DailyBn::contentBtnText)
      .Field("contentTitle", &LV_DailyBn::contentTitle);
  TypeRegistry::Register<LV_GalleryPanelBnClock>("LV_GalleryPanelBnClock")
      .Field("timeText", &LV_GalleryPanelBnClock::timeText);
  TypeRegistry::Register<LV_FBMore>("LV_FBMore").Field("findMoreBtn", &LV_FBMore::findMoreBtn);
  TypeRegistry::Register<LVEVENT_GalleryImgItem>("LVEVENT_GalleryImgItem")
      .Field("rawIma", &LVEVENT_GalleryImgItem::rawIma);
  // Registered by name alone, with no field to set.
  TypeRegistry::Register<LVEVENT_GalleryTop>("LVEVENT_GalleryTop");
  TypeRegistry::Register<LVEvent_GameMainBottom>("LVEvent_GameMainBottom");
}
