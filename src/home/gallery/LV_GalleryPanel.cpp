#include "home/gallery/LV_GalleryPanel.h"

#include "ads_analytics/EventMgr.h"
#include "ads_analytics/LV_AdMgr.h"
#include "content/agents/LV_PlayerConfigAgent.h"
#include "content/agents/LoadedPlayerSave.h"
#include "content/catalogue/DataHelper.h"
#include "content/catalogue/PictureData.h"
#include "content/configuration/ConfigSections.h"
#include "engine/canvas/layout_rebuilder.h"
#include "engine/core/instantiate.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "framework/GameUtil.h"
#include "framework/StaticConfig.h"
#include "framework/hubs/GameResponse.h"
#include "home/gallery/banners/LV_GalleryBNRecord.h"
#include "ui/UIManager.h"
#include "ui/shared/DailyCoinHelper.h"
#include "ui/shared/NoticeHelper.h"

namespace {
engine::Handle<LV_GalleryPanel> g_instance;
}  // namespace

LV_GalleryPanel* LV_GalleryPanel::instance() { return g_instance.Get(); }

std::vector<LV_GalleryPanel::PictureInfos> LV_GalleryPanel::BuildPicInfos(
    const std::vector<PictureClass>& classes, const std::vector<std::vector<PictureData*>*>& picturesOfClass,
    const std::vector<std::string>& bonusIds, int& bonusPos, int& faceBookPosOut) {
  std::vector<PictureInfos> out;
  bonusPos = -1;
  faceBookPosOut = -1;
  for (int i = 0; i < static_cast<int>(classes.size()); ++i) {
    const PictureClass& c = classes[static_cast<size_t>(i)];
    if (c.name == kBonusClass) bonusPos = i;
    if (c.name == kFacebookClass) faceBookPosOut = i;
    out.emplace_back(c.name, c.iconName_normal, c.iconName_selected);
  }
  for (int i = 0; i < static_cast<int>(out.size()); ++i) {
    PictureInfos& infos = out[static_cast<size_t>(i)];
    if (i == bonusPos) {
      for (int j = 0; j < static_cast<int>(bonusIds.size()); ++j)
        infos.picInfos.emplace_back(bonusIds[static_cast<size_t>(j)], infos.pictureClassName, i, j, PicUnlockType::None,
                                    false, true, false, false, false);
      continue;
    }
    const std::vector<PictureData*>* pics =
        i < static_cast<int>(picturesOfClass.size()) ? picturesOfClass[static_cast<size_t>(i)] : nullptr;
    if (!pics) {
      LOG_ERROR("pictureClassData " + infos.pictureClassName + " null");
      continue;
    }
    int c = 0;
    for (int j = 0; j < static_cast<int>(pics->size()); ++j) {
      const PictureData* p = (*pics)[static_cast<size_t>(j)];
      if (!p) continue;
      if (c % 2 == 1 && p->isFirstLongItemTag) {
        infos.picInfos.emplace_back(p->nameID, infos.pictureClassName, i, j, p->unlockType, p->IsSpecialPic(), false,
                                    false, false, true);
        ++c;
      }
      infos.picInfos.emplace_back(p->nameID, infos.pictureClassName, i, j, p->unlockType, p->IsSpecialPic(), false,
                                  p->isLongItemTag, p->isFirstLongItemTag, false);
      ++c;
    }
  }
  return out;
}

void LV_GalleryPanel::GetAllPicDatas() {
  const std::vector<PictureClass>* classes = DataHelper::GetAllPicClass();
  if (!classes) {
    LOG_ERROR("GetAllPicClass = null");
    return;
  }
  const std::vector<PictureClass> copy = *classes;
  std::vector<std::vector<PictureData*>*> pictures;
  for (const PictureClass& c : copy) pictures.push_back(DataHelper::GetPicDatas(c.name));
  const std::vector<std::string> bonus =
      DataHelper::GetAllBonusCollectedEventPicIDs().value_or(std::vector<std::string>{});
  allPicInfos = BuildPicInfos(copy, pictures, bonus, bonusPicPos, faceBookPos);
  allClassPos = -1;
  for (int i = 0; i < static_cast<int>(allPicInfos.size()); ++i)
    if (allPicInfos[static_cast<size_t>(i)].pictureClassName == kAllClass) allClassPos = i;
}

void LV_GalleryPanel::PanelInit() {
  g_instance = engine::Handle<LV_GalleryPanel>(this);
  GetAllPicDatas();
  if (LV_GalleryBanners* b = banners.Get()) b->PanelInit(GameUtil::GetUICanvasSize().first);
  SetupCatalogItems();
  ChooseCatalog(0);
  LV_GalleryBNRecord::Instance()->Init();
  engine::Handle<LV_GalleryPanel> self(this);
  auto bind = [self](const engine::Handle<engine::Button>& button, void (LV_GalleryPanel::*handler)()) {
    if (engine::Button* b = button.Get())
      b->on_click.Add([self, handler] {
        if (LV_GalleryPanel* p = self.Get()) (p->*handler)();
      });
  };
  bind(settingBtn, &LV_GalleryPanel::OnClickSettingBtn);
  bind(m_freeCoinBtn, &LV_GalleryPanel::OnClickFreeCoinBtn);
  bind(m_coinBtn, &LV_GalleryPanel::OnClickCoinBtn);
  // A panel built before the start-up load (a developer opening) reads the catalogue once it has loaded.
  m_connections.push_back(
      GameResponse::Common::onDataInitFinish.Connect([self](const std::shared_ptr<DataInitFinishArgs>&) {
        LV_GalleryPanel* p = self.Get();
        if (!p) return;
        p->onCoinChanged(DataHelper::GetAdToken());
        if (!p->allPicInfos.empty()) return;
        p->GetAllPicDatas();
        p->SetupCatalogItems();
        p->ChooseCatalog(0);
      }));
  m_connections.push_back(GameResponse::Data::onAdTokenChanged.Connect([self](int coin) {
    if (LV_GalleryPanel* p = self.Get()) p->onCoinChanged(coin);
  }));
  SubscribeHandlers();
  onCoinChanged(DataHelper::GetAdToken());
}

void LV_GalleryPanel::OnDestroy() {
  m_connections.clear();
  if (g_instance.Get() == this) g_instance = {};
}

void LV_GalleryPanel::SetupCatalogItems() {
  allCatalogItems.clear();
  LV_GalleryKindItem* first = catalogItemTemplate.Get();
  if (!first) return;
  first->sceneObject()->SetActive(!allPicInfos.empty());
  engine::Handle<LV_GalleryPanel> self(this);
  for (int i = 0; i < static_cast<int>(allPicInfos.size()); ++i) {
    LV_GalleryKindItem* item =
        i == 0 ? first : engine::Instantiate(first, first->transform()->parent(), engine::Keep::Local);
    item->sceneObject()->SetName("Kind" + std::to_string(i));
    const PictureInfos& infos = allPicInfos[static_cast<size_t>(i)];
    item->SetItem(infos.pictureClassName, infos.iconName_highlight, infos.iconName_normal, infos.pictureClassName);
    item->SetClick([self, i] {
      if (LV_GalleryPanel* p = self.Get()) p->ChooseCatalog(i);
    });
    item->SetState(false);
    allCatalogItems.emplace_back(item);
  }
  // Laid out now, so the bar's first frame measures the real content and does not spring it aside.
  if (engine::ScrollRect* bar = catalogSr.Get()) {
    bar->stop_movement();
    if (engine::RectTransform* content = bar->content.Get()) {
      engine::LayoutRebuilder::force_rebuild_immediate(content);
      content->set_anchored_position({0, 0});
    }
  }
}

void LV_GalleryPanel::ChooseCatalog(int index) {
  if (index < 0 || index >= static_cast<int>(allPicInfos.size())) return;
  choosingCatalogIndex = index;
  for (int i = 0; i < static_cast<int>(allCatalogItems.size()); ++i)
    if (LV_GalleryKindItem* item = allCatalogItems[static_cast<size_t>(i)].Get()) item->SetState(i == index);
  RefreshGrid();
  SetToTop();
}

void LV_GalleryPanel::RefreshGrid() {
  LV_GalleryImgItem* first = cellTemplate.Get();
  if (!first) return;
  std::vector<const SinglePictureInfo*> shown;
  if (choosingCatalogIndex >= 0 && choosingCatalogIndex < static_cast<int>(allPicInfos.size()))
    for (const SinglePictureInfo& pi : allPicInfos[static_cast<size_t>(choosingCatalogIndex)].picInfos)
      if (!pi.isForLongItemPlace) shown.push_back(&pi);
  if (gridCells.empty()) gridCells.emplace_back(first);
  while (gridCells.size() < shown.size()) {
    LV_GalleryImgItem* cell = engine::Instantiate(first, first->transform()->parent(), engine::Keep::Local);
    cell->sceneObject()->SetName("Cell" + std::to_string(gridCells.size()));
    gridCells.emplace_back(cell);
  }
  for (size_t i = 0; i < gridCells.size(); ++i)
    if (LV_GalleryImgItem* cell = gridCells[i].Get()) cell->SetItem(i < shown.size() ? shown[i] : nullptr);
}

// The content's own position, not the normalised one: a grid refilled this frame has not been laid out yet, and
// a normalised position read against its old height would leave it part way down.
void LV_GalleryPanel::SetToTop() {
  engine::ScrollRect* sr = gridSr.Get();
  if (!sr) return;
  sr->stop_movement();
  if (engine::RectTransform* content = sr->content.Get()) {
    engine::LayoutRebuilder::force_rebuild_immediate(content);
    content->set_anchored_position({0, 0});
  }
}

void LV_GalleryPanel::OnBeforeShow() {
  RefreshGrid();
  isWindowShow = true;
  if (LV_GalleryBanners* b = banners.Get()) b->RefreshBannersLoadedIma();
  if (m_firstShow) m_settleFrames = 2;
  m_firstShow = false;
}

// The window's first frames scale its canvas to the screen; the lists measured before that see their content out of
// place and spring it aside. Until the scale has settled the bar and the grid stay at their start.
void LV_GalleryPanel::LateUpdate() {
  if (m_settleFrames <= 0) return;
  --m_settleFrames;
  for (engine::ScrollRect* sr : {catalogSr.Get(), gridSr.Get()}) {
    if (!sr) continue;
    sr->stop_movement();
    if (engine::RectTransform* content = sr->content.Get()) content->set_anchored_position({0, 0});
  }
}

void LV_GalleryPanel::onCoinChanged(int coin) {
  if (engine::Text* t = m_coinText.Get()) t->set_text(std::to_string(coin));
}

void LV_GalleryPanel::OnClickCoinBtn() { DailyCoinHelper::ShowShopBackFreeCoinWindow("game"); }

void LV_GalleryPanel::OnClickSettingBtn() {
  if (UIManager* mgr = UIManager::Instance()) mgr->ShowWindow("Panel_GameSetting");
}

void LV_GalleryPanel::OnClickFreeCoinBtn() {
  EventMgr::SendVideoTrigger("freeCoinBtn", 5);
  EventMgr::SendUserClickVideoAd(5);
  if (!LV_AdMgr::CanWatchVideoAD()) {
    EventMgr::SendVideoNotReady("freeCoinBtn", 5);
    EventMgr::SendUserClickVideoFail(5);
    NoticeHelper::ShowAdNotReady();
    return;
  }
  EventMgr::SendVideoImp("freeCoinBtn", 5);
  LV_AdMgr::WatchVideoAD([](bool success) {
    if (!success) return;
    EventMgr::SendVideoReward("freeCoinBtn", 5);
    if (LV_PlayerConfigAgent* player = LoadedPlayerSaveToChange("the gallery's free coins"))
      player->AdToken(player->AdToken() + StaticConfig::WatchAdCoinGiftLimitTime);
    DailyCoinHelper::ShowNormalCoinWindow();
  });
}

void LV_GalleryPanel::HideBanner(LV_ABanner* bi) {
  if (LV_GalleryBanners* b = banners.Get()) b->HideBanner(bi);
}

void LV_GalleryPanel::ShowBanner(LV_ABanner* bi) {
  if (LV_GalleryBanners* b = banners.Get()) b->ShowBanner(bi);
}

void LV_GalleryPanel::ChangeDailyContent(bool isBoxShow) {
  if (LV_GalleryBanners* b = banners.Get()) b->ChangeDailyContent(isBoxShow);
}

float LV_GalleryPanel::TopBannerHeight() const {
  const LV_GalleryBanners* b = banners.Get();
  return b ? b->topBannerHeight : 440.f;
}

void LV_GalleryPanel::SendBannerShowRecord(BannerConfigType bt, const std::string& picName, const std::string& title) {
  if (LV_GalleryBNRecord::onBannerInit.HasHandlers()) LV_GalleryBNRecord::onBannerInit(bt, picName, title);
}

void LV_GalleryPanel::SendClickBannerRecord(BannerConfigType bt, const std::string& picName, const std::string& title) {
  if (LV_GalleryBNRecord::onBannerClick.HasHandlers()) LV_GalleryBNRecord::onBannerClick(bt, picName, title);
}
