#pragma once

#include <string>
#include <vector>

#include "engine/canvas/rect_transform.h"
#include "engine/canvas/scroll_rect.h"
#include "engine/canvas/selectable.h"
#include "engine/canvas/text.h"
#include "engine/core/behaviour.h"
#include "engine/core/handle.h"
#include "engine/core/scoped_connection.h"
#include "engine/tween/tween.h"
#include "home/gallery/GalleryGridLayout.h"
#include "home/gallery/LV_GalleryKindItem.h"
#include "home/gallery/banners/LV_GalleryBanners.h"
#include "ui/lists/AdsorbSrToolArgs.h"
#include "ui/lists/LV_AttachSRTool.h"
#include "ui/shared/GalleryLongController.h"
#include "ui/shared/IGameMainPanel.h"
#include "ui/shared/LV_GalleryImgItem.h"
#include "ui/shared/SinglePictureInfo.h"

class PictureData;
struct PictureClass;

// The gallery tab: the top bar (coins, free coins, settings), the top view (carousel and category bar, pushed away by
// scrolling until the bar is pinned), and a pager with one page per category, of which two page views exist, each a
// recycled two-column grid of picture cells with long rows over the lines of long pictures (GalleryPager*.cpp). The
// category lists are built once from the catalogue; the bonus category is the player's collected bonus pictures.
class LV_GalleryPanel : public engine::Behaviour, public IGameMainPanel {
 public:
  struct PictureInfos {
    std::string pictureClassName;
    std::string iconName_normal;
    std::string iconName_highlight;
    std::vector<SinglePictureInfo> picInfos;
    PictureInfos(std::string name, std::string normal, std::string highlight)
        : pictureClassName(std::move(name)),
          iconName_normal(std::move(normal)),
          iconName_highlight(std::move(highlight)) {}
  };
  static constexpr const char* kBonusClass = "Bonus";
  static constexpr const char* kFacebookClass = "Facebook";
  static constexpr const char* kAllClass = "All";

  static LV_GalleryPanel* instance();

  // Template parts.
  engine::Handle<engine::Button> m_coinBtn;
  engine::Handle<engine::Text> m_coinText;
  engine::Handle<engine::Button> m_freeCoinBtn;
  engine::Handle<engine::Text> m_freeCoinText;
  engine::Handle<engine::Button> settingBtn;
  engine::Handle<engine::ScrollRect> catalogSr;
  engine::Handle<LV_GalleryKindItem> catalogItemTemplate;
  // The banner area: carousel, page lights and the top bar's promotion button.
  engine::Handle<LV_GalleryBanners> banners;
  // The lists (GalleryPager*.cpp).
  engine::Handle<engine::RectTransform> topView;
  engine::Handle<engine::RectTransform> topBannerRect;
  engine::Handle<engine::SceneObject> catalogBGShadow;
  engine::Handle<LV_AttachSRTool> downAdsorbSr;
  engine::Handle<LV_AttachSRTool> downVerticalSr0;
  engine::Handle<LV_AttachSRTool> downVerticalSr1;
  engine::Handle<engine::RectTransform> faceBookNonePic0;
  engine::Handle<engine::RectTransform> faceBookNonePic1;

  std::vector<PictureInfos> allPicInfos;
  int faceBookPos = -1;
  int bonusPicPos = -1;
  int allClassPos = -1;
  int choosingCatalogIndex = 0;
  std::vector<engine::Handle<LV_GalleryKindItem>> allCatalogItems;
  std::vector<engine::Handle<LV_GalleryKindItem>> curCatalogItems;
  std::vector<engine::Handle<LV_GalleryKindItem>> noneFBCatalogItems;

  // Lists: the layout, the cells of each page view (view order), the long rows, the recorded offsets.
  GalleryGridLayout layout;
  float topViewMaxDis = 0.f;
  float topBannerHeight = 0.f;
  static constexpr float topViewMaxDisAdjust = 1.f;
  static constexpr float IPXAdd_paddingTaild = 0.f;
  std::vector<engine::Handle<LV_AttachSRTool>> downVerticalSrs;
  std::vector<std::vector<engine::Handle<LV_GalleryImgItem>>> LV_GalleryImgItems;
  std::vector<float> downVerticalInfos;
  GalleryLongController longController;
  engine::Tween catalogMoveTweener;
  // The ramps of colour replacement, made at set-up (cells reach them through LV_GalleryImgItem).
  LV_GalleryImgItem::TextureList colorfulTextures;

  // The category lists of a class list (the catalogue's, or a test's): placeholders before a long picture's first
  // half at an odd count, the bonus category from the collected bonus ids.
  static std::vector<PictureInfos> BuildPicInfos(const std::vector<PictureClass>& classes,
                                                 const std::vector<std::vector<PictureData*>*>& picturesOfClass,
                                                 const std::vector<std::string>& bonusIds, int& bonusPos,
                                                 int& faceBookPosOut);

  // Lists (GalleryPager*.cpp).
  void SetupTopView();
  void SetUpVerticalItems();
  void SetupCatalogItems();
  void SetCatalogItemsByCounts(int n);
  void SetCatalogItems();
  void RefreshVerticalItems(int index, bool limitVerticlePosY);
  void SetVerticalSrItems(int srHierarchyIndex, bool limitTopViewMoveDistance);
  void SetVerticalSrItemsForLongImgItems(int srHierarchyIndex, const PictureInfos& category);
  void OnVerticleIDChange(int srHierarchyIndex, const AdsorbSrToolArgs& args);
  void OnHorzontalSrIDChange(const AdsorbSrToolArgs& args);
  void OnHorizontalSrBeginDrag();
  void OnDragEndToChooseCatalog(int i);
  void OnCatalogScrollRectBeginDrag();
  void ChooseCatalog(int i, bool moveToCenter);
  void MoveCatalogBtnToCenter(int i);
  // Where the bar's content goes to centre a button: 0 when the content is no wider than the canvas.
  static float CatalogCentreTarget(float buttonX, float canvasWidth, float contentWidth);
  void OnClickCatalog(int a);
  void ChangeToTargetPanel(int a);
  void ReSetCurDatas();
  void SetCatalogItemsByFBSwitch();
  void SetFaceBooksActivityActive();
  void SetCatalogItemsByFBonusCount() {}
  void SetTopViewPos();
  float GetTarContentVerticalRecordedPos() const;
  void RecordCurContentVerticalPos(int category, float offset);
  // The page view showing now (0 or 1), -1 without the pager.
  int ShownPageView() const;
  float ContentOffset(int srHierarchyIndex) const;
  void SetContentOffset(int srHierarchyIndex, float offset);
  void OnClickCoinBtn();
  void OnClickFreeCoinBtn();
  void OnClickSettingBtn();

  // ---- Hub and app handlers (LV_GalleryPanelHandlers.cpp) ----
  static constexpr const char* kSpecialClass = "Special";
  static constexpr const char* kConsentWindow = "Panel_GDPR";
  std::vector<SinglePictureInfo> allFacebookSinglePicInfos;
  std::vector<SinglePictureInfo> hideFinishedFaceBookSinglePicInfos;
  bool isFirstAfterShow = true;
  bool isWindowShow = false;
  // The collected pictures of an activity reward or a bonus: the lists are refreshed, then the gallery shows that
  // category. A catalogue without the class stops after the refresh (there is no category to show).
  void OnGetEventPics();
  void OnCollectedBonusEventPics();
  // False, changing nothing, when the catalogue has no such class.
  bool RefreshFacebookDatas();
  bool RefreshBonusDatas();
  // Recommended pictures go to the front of every "Special" category (not shown before the next refill).
  void OnGetRecommendPics(const std::vector<std::string>& ids);
  // The app came back from the background: the "back home" interstitial, unless the app's own ad paused it.
  void OnBackFromBackground();
  void OnApplicationPause(bool paused) override;
  // Whether the gallery counts as shown (the dynamic-link delivery waits for it).
  static bool IsGalleryShown();
  // The banner operations, kept by the banner area.
  void HideBanner(LV_ABanner* bi);
  void ShowBanner(LV_ABanner* bi);
  void ChangeDailyContent(bool isBoxShow);
  void SendBannerShowRecord(BannerConfigType bt, const std::string& picName, const std::string& title);
  void SendClickBannerRecord(BannerConfigType bt, const std::string& picName, const std::string& title);
  float TopBannerHeight() const;

  void PanelInit() override;
  void SetToTop() override;
  // Shows the categories from the first: the pager at it, both pages filled, its button chosen.
  void ShowCategories();
  void OnPanelInitEnd() override {}
  void OnBeforeShow() override;
  void OnAfterShow() override;
  void OnBeforeHide() override {}
  void OnAfterHide() override {}
  void OnPanelDestory() override {}
  GameMainPanelType GetGameMainPanelType() const override { return GameMainPanelType::Gallery; }

  void OnDestroy() override;
  void LateUpdate() override;

 private:
  void GetAllPicDatas();
  void onCoinChanged(int coin);
  void SubscribeHandlers();
  void ShowCollectedCategory(int index);
  void BindListCallbacks();
  void MakeColorfulTextures();
  void SendGalleryPicClassChange();
  void ShowEmptySocialPage(int p, bool shown);
  bool m_shadowShown = false;
  bool m_listsReady = false;
  std::vector<engine::ScopedConnection> m_connections;
  bool m_firstShow = true;
  int m_settleFrames = 0;
};
