#pragma once

#include <string>
#include <vector>

#include "content/configuration/ConfigSections.h"
#include "engine/canvas/image.h"
#include "engine/canvas/rect_transform.h"
#include "engine/core/behaviour.h"
#include "engine/core/handle.h"
#include "engine/core/scoped_connection.h"
#include "engine/tween/tween.h"
#include "home/gallery/banners/LV_GalleryPanelBnSR.h"
#include "home/gallery/banners/PromotionBtnPanel.h"
#include "ui/widgets/LV_ABanner.h"

class LV_DailyBn;

// The gallery's banner area: which banners the carousel holds (the template's banners, led by the cross-promotion
// banner while it is due), showing and hiding one banner, the page lights under the carousel, and the promotion
// button. The gallery tab owns it and forwards its banner operations here.
class LV_GalleryBanners : public engine::Behaviour {
 public:
  static constexpr float kPromotionReturnSeconds = 60.f;
  static constexpr int kPromotionTapLimit = 3;

  // Template parts. The banners of the carousel are the children of newBannersRoot, in template order.
  engine::Handle<engine::SceneObject> newBannersRoot;
  engine::Handle<LV_ABanner> crossPromotionBanner;
  engine::Handle<engine::RectTransform> topPageLightsRoot;
  engine::Handle<LV_GalleryPanelBnSR> topSr;
  // The light sprites are those of these two template images.
  engine::Handle<engine::Image> activeLight;
  engine::Handle<engine::Image> unactiveLight;
  float lightSpace = 10.f;
  float topBannerHeight = 440.f;
  engine::Handle<PromotionBtnPanel> m_promotionBtn;

  std::vector<engine::Handle<LV_ABanner>> newBanners;
  std::vector<engine::Handle<engine::Image>> pageLights;
  std::vector<BannerConfig> bannerConfigs;
  std::vector<engine::Handle<LV_ABanner>> allBannersItems;
  std::vector<engine::Handle<LV_ABanner>> curShowingLV_ABanners;
  engine::Handle<LV_DailyBn> m_dailyBn;

  // The cross-promotion banner is due between the opening minute of play (once its once-only play-time event was
  // recorded with no count stored) and the closing minute, while the remote switch is on.
  struct DueInputs {
    int gameTimeSeconds = 0;
    int closeMinute = 0;
    bool openEventRecorded = false;
    std::string openEventValue;
    bool promotionOn = false;
    bool hasBanner = false;
  };
  [[nodiscard]] static bool IsCrossPromotionDue(const DueInputs& in);
  DueInputs CurrentDueInputs() const;

  void Awake() override;
  void OnDestroy() override;
  // The gallery's set-up: the carousel, the light spacing, the subscriptions and the promotion button's handler.
  void PanelInit(float canvasWidth);

  void InitBanners();
  void InitBannersByConfig(const std::vector<BannerConfig>& configs);
  void InitBannerByFakeConfig();
  void ShowHideBanner(BannerType type, bool isHide);
  void ShowHideBanner(LV_ABanner* bi, bool isHide);
  void HideOrActiveBannerByFaceBookSwitch();
  void HideBanner(LV_ABanner* bi);
  void ShowBanner(LV_ABanner* bi);
  int GetInsertPos(int order) const;
  void SetUpLightsByCount(int count);
  void SetLightsPos();
  void SetLightsByChoosingIndex(int i);
  void RefreshBannersLoadedIma();
  void ChangeDailyContent(bool isBoxShow);
  void OnClickPromotion();
  void OnBannerDataRefreshed();
  int ChoosingIndex() const;

 private:
  bool Contains(const std::vector<engine::Handle<LV_ABanner>>& list, const LV_ABanner* bi) const;
  void CollectTemplateBanners();
  std::vector<engine::ScopedConnection> m_connections;
  engine::Tween m_promotionReturn;
};
