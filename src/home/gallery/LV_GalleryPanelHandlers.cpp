// The gallery tab's hub handlers, its first-show consent check and its "back home" interstitial. Kept apart from the
// lists and the grid, which change on their own.
#include <algorithm>

#include "ads_analytics/EventMgr.h"
#include "ads_analytics/GameAdEnableChecker.h"
#include "ads_analytics/LV_AdMgr.h"
#include "app_shell/GDPRController.h"
#include "content/catalogue/DataHelper.h"
#include "content/catalogue/PictureData.h"
#include "content/configuration/ConfigSections.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "framework/hubs/GameResponse.h"
#include "framework/hubs/LorviResponse.h"
#include "home/gallery/LV_GalleryPanel.h"
#include "ui/UIManager.h"

namespace {

// Records of collected pictures, newest collection first, as the social-page and bonus categories hold them.
std::vector<SinglePictureInfo> CollectedRecords(const std::vector<std::string>& ids, const std::string& className,
                                                int classIndex) {
  // The flags are the ones BuildPicInfos gives bonus records, so a refreshed category holds the
  // same kind of record as a freshly built one. The record index is the id's place in the list,
  // from 0.
  std::vector<SinglePictureInfo> out;
  for (int j = 0; j < static_cast<int>(ids.size()); ++j)
    out.emplace_back(ids[static_cast<size_t>(j)], className, classIndex, j, PicUnlockType::None, false, true, false,
                     false, false);
  return out;
}

}  // namespace

// The connections are kept in m_connections, so OnDestroy ends them together with those made in
// PanelInit.
void LV_GalleryPanel::SubscribeHandlers() {
  engine::Handle<LV_GalleryPanel> self(this);
  m_connections.push_back(
      GameResponse::Data::onCollectedEventPics.Connect([self](const std::shared_ptr<CollectedEventPicsArgs>&) {
        if (LV_GalleryPanel* p = self.Get()) p->OnGetEventPics();
      }));
  m_connections.push_back(GameResponse::Data::onCollectedBonusEventPics.Connect([self] {
    if (LV_GalleryPanel* p = self.Get()) p->OnCollectedBonusEventPics();
  }));
  m_connections.push_back(LorviResponse::OnGetRecommendPics.Connect([self](const std::vector<std::string>& ids) {
    if (LV_GalleryPanel* p = self.Get()) p->OnGetRecommendPics(ids);
  }));
}

bool LV_GalleryPanel::RefreshFacebookDatas() {
  // Covers both a missing class (-1) and a panel whose lists are still empty because the catalogue
  // has not loaded.
  if (faceBookPos < 0 || faceBookPos >= static_cast<int>(allPicInfos.size())) return false;
  const std::vector<std::string> ids = DataHelper::GetAllCollectedEventPicIDs().value_or(std::vector<std::string>{});
  // The results go to two separate lists, all collected pictures and those not yet finished;
  // allPicInfos is not touched here.
  allFacebookSinglePicInfos = CollectedRecords(ids, kFacebookClass, faceBookPos);
  hideFinishedFaceBookSinglePicInfos.clear();
  for (const SinglePictureInfo& pi : allFacebookSinglePicInfos)
    if (!DataHelper::IsPictureHasFinished(pi.picNameID)) hideFinishedFaceBookSinglePicInfos.push_back(pi);
  return true;
}

bool LV_GalleryPanel::RefreshBonusDatas() {
  if (bonusPicPos < 0 || bonusPicPos >= static_cast<int>(allPicInfos.size())) return false;
  // The bonus category keeps its own list object: only its records are replaced.
  std::vector<SinglePictureInfo>& list = allPicInfos[static_cast<size_t>(bonusPicPos)].picInfos;
  const std::vector<std::string> ids =
      DataHelper::GetAllBonusCollectedEventPicIDs().value_or(std::vector<std::string>{});
  list.clear();
  // The returned vector lives until the loop ends, so its records can be moved out instead of
  // copied.
  for (SinglePictureInfo& pi : CollectedRecords(ids, kBonusClass, bonusPicPos)) list.push_back(std::move(pi));
  return true;
}

void LV_GalleryPanel::ShowCollectedCategory(int index) {
  // The pages re-read the changed lists; another category is brought in as a tap on its button would.
  if (choosingCatalogIndex == index) {
    // The category is already in view, so there is no page to change and a refill is enough.
    RefreshVerticalItems(-1, true);
    return;
  }
  ChangeToTargetPanel(index);
  ChooseCatalog(index, true);
}

void LV_GalleryPanel::OnGetEventPics() {
  // The refresh comes first because the page shown next reads the lists it rebuilds. On false
  // nothing has changed, and faceBookPos must not be used as a target.
  if (!RefreshFacebookDatas()) {
    engine::WriteLog(engine::LogType::Warning,
                     "LV_GalleryPanel: collected event pictures, but the catalogue has no class \"Facebook\"");
    return;
  }
  ShowCollectedCategory(faceBookPos);
}

void LV_GalleryPanel::OnCollectedBonusEventPics() {
  if (!RefreshBonusDatas()) {
    engine::WriteLog(engine::LogType::Warning,
                     "LV_GalleryPanel: collected bonus pictures, but the catalogue has no class \"Bonus\"");
    return;
  }
  ShowCollectedCategory(bonusPicPos);
}

// Each picture is inserted at the front, so the ids end up reversed: a, b, c gives c, b, a before
// the older records.
void LV_GalleryPanel::OnGetRecommendPics(const std::vector<std::string>& ids) {
  if (ids.empty()) return;
  for (int i = 0; i < static_cast<int>(allPicInfos.size()); ++i) {
    PictureInfos& category = allPicInfos[static_cast<size_t>(i)];
    if (category.pictureClassName != kSpecialClass) continue;
    for (const std::string& id : ids) {
      const PictureData* pic = DataHelper::GetPicData(id);
      // Ids unknown to the catalogue, halves of long pictures and pictures the player has already
      // painted are left out.
      if (!pic || pic->isLongItemTag || DataHelper::IsPictureHasPainted(id)) continue;
      // The new record takes the current size as its index, leaving the older ones unchanged: in a
      // category of 10, the first insert gets 10 and the next 11. The index therefore does not
      // match the record's place in the list.
      const int index = static_cast<int>(category.picInfos.size());
      category.picInfos.insert(category.picInfos.begin(),
                               SinglePictureInfo(id, pic->className, i, index, pic->unlockType, pic->IsSpecialPic(),
                                                 false, false, false, false));
    }
  }
}

void LV_GalleryPanel::OnAfterShow() {
  if (!isFirstAfterShow) return;
  // Cleared before the conditions are checked, so the consent question is considered once per
  // panel, even if it turns out not to be needed.
  isFirstAfterShow = false;
  const GDPRController* consent = GDPRController::InstanceNotAutoCreate();
  // The window opens only when consent is required and no consent status is stored yet; without a
  // controller nothing is asked.
  if (!consent || !consent->NeedShowGDPR() || DataHelper::GetGDPRStatus()) return;
  if (UIManager* mgr = UIManager::Instance()) mgr->ShowWindow(kConsentWindow);
}

void LV_GalleryPanel::OnApplicationPause(bool paused) {
  // Only the return to the app matters; going to the background does nothing here.
  if (!paused) OnBackFromBackground();
}

void LV_GalleryPanel::OnBackFromBackground() {
  const GameAdEnableChecker* pacing = GameAdEnableChecker::InstanceNotAutoCreate();
  // A return from an ad's own pause must not bring up another ad, and the pacing checker must
  // exist and agree. The trigger events are sent before availability is known, so an ad that is
  // not ready is still counted as an attempt.
  if (!LV_AdMgr::isWatchingAdPause && pacing && pacing->isAdEnable()) {
    EventMgr::SendInsertTrigger("back home", 3);
    EventMgr::SendUserTriggerInsertAd(3);
    if (LV_AdMgr::CanShowInterstitialAD()) {
      EventMgr::SendInsertImp("back home", 3);
      LV_AdMgr::ShowInterstitialAD(nullptr);
    } else {
      EventMgr::SendInsertNotReady("back home", 3);
      EventMgr::SendUserTriggerInsertFail(3);
    }
  }
  // Cleared on each return, whichever way the check went, so one ad pause suppresses one
  // interstitial: the next return is judged normally.
  LV_AdMgr::isWatchingAdPause = false;
}

bool LV_GalleryPanel::IsGalleryShown() {
  const LV_GalleryPanel* panel = instance();
  // The flag is set in OnBeforeShow, before the show has finished, and the panel's empty hide
  // hooks do not reset it.
  return panel && panel->isWindowShow;
}
