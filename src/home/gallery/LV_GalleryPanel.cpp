/*
 * Turns the picture catalogue into one list per category and brings up the gallery tab around
 * those lists. PanelInit reads the catalogue first, then sets up the banners, pages and category
 * bar, then connects buttons and hub signals; if the catalogue is not ready, the lists are filled
 * when the load signal arrives. Category positions are indexes into allPicInfos, and -1 means the
 * class is absent. While shown, LateUpdate keeps the top view in step with scrolling and, on the
 * first show, holds the lists at their start. Hub callbacks reach the panel through handles, and
 * OnDestroy drops the connections and shared pointers.
 */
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
// Set at the start of PanelInit and emptied in OnDestroy, so callers of instance() must expect
// null outside that span.
engine::Handle<LV_GalleryPanel> g_instance;
}  // namespace

LV_GalleryPanel* LV_GalleryPanel::instance() { return g_instance.Get(); }

// The first pass creates one entry per class, so a position in the result is also the class index
// stored in its records. Both positions are reset to -1 first and stay there if the class is
// missing; if a name occurs twice, the last one wins.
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
    // The bonus category ignores the catalogue's own pictures and follows the order of the
    // collected ids.
    if (i == bonusPos) {
      for (int j = 0; j < static_cast<int>(bonusIds.size()); ++j)
        infos.picInfos.emplace_back(bonusIds[static_cast<size_t>(j)], infos.pictureClassName, i, j, PicUnlockType::None,
                                    false, true, false, false, false);
      continue;
    }
    const std::vector<PictureData*>* pics =
        i < static_cast<int>(picturesOfClass.size()) ? picturesOfClass[static_cast<size_t>(i)] : nullptr;
    // A class without a picture list keeps its empty entry; dropping it would shift the indexes of
    // the classes after it.
    if (!pics) {
      LOG_ERROR("pictureClassData " + infos.pictureClassName + " null");
      continue;
    }
    // c counts cells, placeholders included, and so tells the column: even is left, odd is right.
    // j is the place in the catalogue list, and it also advances over null entries, which c does
    // not.
    int c = 0;
    for (int j = 0; j < static_cast<int>(pics->size()); ++j) {
      const PictureData* p = (*pics)[static_cast<size_t>(j)];
      if (!p) continue;
      // A long picture's first half has to start a row. With an ordinary picture at c = 0 and a
      // first half next at c = 1, a placeholder takes cell 1 and the half goes to cell 2, the left
      // of the next row. The placeholder repeats the half's id and j, and differs in its last
      // flag.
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
  // Without a class list the existing lists and positions are left as they were, so PanelInit can
  // go on with an empty gallery.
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

// The order matters: the category lists come before the set-up steps and ShowCategories, which
// present them. The hub connections come last, when the widgets are ready to be refreshed.
void LV_GalleryPanel::PanelInit() {
  g_instance = engine::Handle<LV_GalleryPanel>(this);
  GetAllPicDatas();
  if (LV_GalleryBanners* b = banners.Get()) b->PanelInit(GameUtil::GetUICanvasSize().first);
  MakeColorfulTextures();
  SetupTopView();
  SetUpVerticalItems();
  SetupCatalogItems();
  BindListCallbacks();
  ShowCategories();
  LV_GalleryBNRecord::Instance()->Init();
  // Callbacks hold a handle instead of this, and look the panel up on each call, so one that
  // outlives the panel does nothing.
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
        // Lists already filled by PanelInit are kept, so in the usual case this signal only
        // refreshes the coin count.
        if (!p->allPicInfos.empty()) return;
        p->GetAllPicDatas();
        p->SetupCatalogItems();
        p->ShowCategories();
      }));
  m_connections.push_back(GameResponse::Data::onAdTokenChanged.Connect([self](int coin) {
    if (LV_GalleryPanel* p = self.Get()) p->onCoinChanged(coin);
  }));
  SubscribeHandlers();
  // The token signal reports changes only, so the starting count is written here.
  onCoinChanged(DataHelper::GetAdToken());
}

void LV_GalleryPanel::OnDestroy() {
  m_connections.clear();
  catalogMoveTweener.kill(false);
  // The cells share a static pointer to a member of this panel. It is cleared only while it still
  // points here, so a newer panel's textures are not taken from it; g_instance is treated the same
  // way.
  if (LV_GalleryImgItem::colorfulTextures == &colorfulTextures) LV_GalleryImgItem::colorfulTextures = nullptr;
  if (g_instance.Get() == this) g_instance = {};
}

void LV_GalleryPanel::OnBeforeShow() {
  RefreshVerticalItems(-1, false);
  isWindowShow = true;
  if (LV_GalleryBanners* b = banners.Get()) b->RefreshBannersLoadedIma();
  // Only the first show needs the settling frames; later shows keep the scroll positions the
  // player left.
  if (m_firstShow) m_settleFrames = 2;
  m_firstShow = false;
}

// The window's first frames scale its canvas to the screen; the lists measured before that see their content out of
// place and spring it aside. Until the scale has settled the bar and the grids stay at their start.
void LV_GalleryPanel::LateUpdate() {
  // A count of 2 holds the lists for two frames. The second brings it to 0 and, after the same
  // hold, refills the pages once with the limit on.
  if (m_settleFrames > 0) {
    --m_settleFrames;
    if (engine::ScrollRect* bar = catalogSr.Get()) {
      bar->stop_movement();
      if (engine::RectTransform* content = bar->content.Get()) content->set_anchored_position({0, 0});
    }
    if (LV_AttachSRTool* pager = downAdsorbSr.Get(); pager && pager->IsInit()) {
      if (pager->sr.Get()) pager->sr->stop_movement();
      pager->Set2TagetIdPos(choosingCatalogIndex);
    }
    for (const auto& page : downVerticalSrs)
      if (LV_AttachSRTool* tool = page.Get()) {
        if (tool->sr.Get()) tool->sr->stop_movement();
        tool->Set2TargetPos(GetTarContentVerticalRecordedPos());
      }
    if (m_settleFrames == 0) RefreshVerticalItems(-1, true);
  }
  // Runs in settling frames too, after the lists have been put back, so the top view follows their
  // corrected offset.
  SetTopViewPos();
}

void LV_GalleryPanel::onCoinChanged(int coin) {
  if (engine::Text* t = m_coinText.Get()) t->set_text(std::to_string(coin));
}

void LV_GalleryPanel::OnClickCoinBtn() { DailyCoinHelper::ShowShopBackFreeCoinWindow("game"); }

void LV_GalleryPanel::OnClickSettingBtn() {
  if (UIManager* mgr = UIManager::Instance()) mgr->ShowWindow("Panel_GameSetting");
}

// The trigger and click events are sent on each tap; then either the not-ready pair and a notice
// follow, or the impression and the video. Coins are given only in the success callback, which
// captures nothing and so does not depend on the panel still existing.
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

// Reads the banner area's height, not this panel's own topBannerHeight field; 440 stands in when
// there is no banner area.
float LV_GalleryPanel::TopBannerHeight() const {
  const LV_GalleryBanners* b = banners.Get();
  return b ? b->topBannerHeight : 440.f;
}

void LV_GalleryPanel::SendBannerShowRecord(BannerConfigType bt, const std::string& picName, const std::string& title) {
  // With no handler attached the record is dropped.
  if (LV_GalleryBNRecord::onBannerInit.HasHandlers()) LV_GalleryBNRecord::onBannerInit(bt, picName, title);
}

void LV_GalleryPanel::SendClickBannerRecord(BannerConfigType bt, const std::string& picName, const std::string& title) {
  if (LV_GalleryBNRecord::onBannerClick.HasHandlers()) LV_GalleryBNRecord::onBannerClick(bt, picName, title);
}
