/*
 * Switches the daily banner between its two looks and carries out its two actions. SetDailyBoxShow
 * turns one object on and the other off, while the actions work only from the configuration passed
 * to them and store nothing.
 */
#include "home/gallery/banners/LV_DailyBn.h"

#include "engine/core/scene_object.h"
#include "framework/hubs/UIBridge.h"
#include "home/gallery/LV_GalleryPanel.h"
#include "home/windows/GameMainWindow.h"
#include "ui/UIManager.h"
#include "ui/shared/IGameMainPanel.h"

void LV_DailyBn::SetContent(const BannerConfig& /*config*/) { sceneObject()->SetActive(false); }

void LV_DailyBn::SetDailyBoxShow(bool isBoxShow) {
  if (engine::SceneObject* o = boxObj.Get()) o->SetActive(isBoxShow);
  if (engine::SceneObject* o = contentObj.Get()) o->SetActive(!isBoxShow);
}

void LV_DailyBn::OpenDailyTab(const BannerConfig& config) {
  // While the home panels slide the whole tap is dropped, its click record included.
  if (GameMainTabSlide::isTweeningPanel) return;
  UIManager* mgr = UIManager::Instance();
  // A missing window, or one of another class, gives null and skips just the panel change.
  if (auto* main = mgr ? dynamic_cast<GameMainWindow*>(mgr->FindWindow("GameMainWindow")) : nullptr)
    main->ChangeSelectPanel(GameMainPanelType::Daily, nullptr, false, true);
  if (LV_GalleryPanel* gallery = LV_GalleryPanel::instance()) {
    gallery->ChangeDailyContent(false);
    gallery->SendClickBannerRecord(BannerConfigType::Daily, config.picId, config.title);
  }
}

void LV_DailyBn::OpenConfiguredPicture(const BannerConfig& config) {
  RaiseEvent(UIBridge::onPictureItemClick, [&](PictureItemClickArgs& a) {
    a.picName = config.picId;
    a.viewType = PicViewType::TopBanner;
    a.isNeedWatchVideoToUnlockPic = false;
  });
}
