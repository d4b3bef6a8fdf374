/*
 * Picks the picture of the day, shows it in a carousel banner and starts painting it on a tap. The
 * first enable chooses the picture from the configured daily updates; each enable then rechecks
 * the ad mark and loads the image. The two variants differ in how they obtain their record, each
 * passing its own number and built-in ids. Taps have no effect beyond the base class's handling
 * until the image has arrived.
 */
#include "home/gallery/banners/EditorChoiceBanner.h"

#include "ads_analytics/EventMgr.h"
#include "content/catalogue/DataHelper.h"
#include "content/catalogue/DataManager.h"
#include "content/catalogue/PictureData.h"
#include "content/configuration/TotalConfigData.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "framework/hubs/UIBridge.h"
#include "framework/time/LocalTime.h"
#include "home/gallery/banners/EditorChoiceDay.h"
#include "storage/LV_PicExtension.h"

const std::array<const char*, 10> EditorChoiceBanner1::kDefault = {
    "200612_b_CuoShou_zy04", "200616_g_DiTie_zy09", "200612_b_WeiJin_cmn001", "200618_g_ChuJu_cmn009",
    "200618_g_Girl_d03",     "200619_b_NaShu_zy16", "200618_g_Girl_d07",      "200628_b_JuZi_zy24",
    "200628_g_HuaPen_zy26",  "200629_g_Girl_d14"};
const std::array<const char*, 10> EditorChoiceBanner2::kDefault = {
    "200616_g_BangQiu_zz09", "200630_b_JianDan_zy31", "200630_g_Girl_d18",        "200701_b_MaoZi_zy32",
    "200703_g_Girl_d21",     "200703_g_QingLv_zy36",  "200618_g_DongTian_cmn008", "200704_g_Girl_d22",
    "200706_g_MoTuo_zy40",   "200707_g_Girl_d24"};

EditorChoiceBanner1::EditorChoiceBanner1() : defaultStr(kDefault.begin(), kDefault.end()) {}
EditorChoiceBanner2::EditorChoiceBanner2() : defaultStr(kDefault.begin(), kDefault.end()) {
  bnType = BannerType::LVEditorChoice2;
}

const std::vector<DailyUpdate>& EditorChoiceBanner::DailyUpdates() {
  // A static empty list, so the returned reference stays valid when there is no configuration.
  static const std::vector<DailyUpdate> kNone;
  const TotalConfigData* config = DataManager::CurrentConfig();
  return config ? config->dailyUpdateDatas : kNone;
}

void EditorChoiceBanner::Awake() {
  LV_ABanner::Awake();
  SetLeftRightScale();
  // Bound through the base class, but the call is virtual, so a tap runs this class's OnCllickBtn.
  if (engine::Button* b = paintBtn.Get()) b->on_click.Add(static_cast<LV_ABanner*>(this), &LV_ABanner::OnCllickBtn);
}

// The picture is chosen once, while the ad mark is worked out again on each enable, since the
// unlock video may have been watched in between.
void EditorChoiceBanner::OnEnable() {
  if (!isConfirmPic) ConfirmTodayShowPic();
  CheckAdState();
  LoadPic();
}

void EditorChoiceBanner::GetDailyUpdate(const std::vector<DailyUpdate>& list) {
  m_DailyUpdateData = EditorChoiceDay::RecordForBase(list);
}

void EditorChoiceBanner1::GetDailyUpdate(const std::vector<DailyUpdate>& list) {
  m_DailyUpdateData = EditorChoiceDay::RecordForVariant(list, 0, defaultStr, c_id);
}

void EditorChoiceBanner2::GetDailyUpdate(const std::vector<DailyUpdate>& list) {
  m_DailyUpdateData = EditorChoiceDay::RecordForVariant(list, 1, defaultStr, c_id);
}

void EditorChoiceBanner::ConfirmTodayShowPic() {
  GetDailyUpdate(DailyUpdates());
  // Set even if no record is found, so later enables do not choose again; the banner then stays
  // without picture data.
  isConfirmPic = true;
  if (!m_DailyUpdateData) {
    LOG_WARNING("EditorChoiceBanner: the daily-update list is empty; no picture of the day");
    return;
  }
  curPicName = EditorChoiceDay::PicOfDay(*m_DailyUpdateData, LocalTime::Now());
  curPicData = DataHelper::GetPicData(curPicName);
  // An id the catalogue does not know is replaced by the default one. That lookup can also give
  // null, so the steps that follow test curPicData themselves.
  if (!curPicData) {
    curPicData = DataHelper::GetPicData(default_curPicName);
    curPicName = default_curPicName;
    LOG_ERROR("wrong curPicData");
  }
}

void EditorChoiceBanner::CheckAdState() {
  if (!curPicData) return;
  // A video is required only for a picture of the video kind whose unlock video has not been
  // watched yet. The result drives both the ad mark and the click arguments.
  isNeedWathAd = curPicData->unlockType == PicUnlockType::Video && !DataHelper::IsPicHasWatchedUnlockVideo(curPicName);
  if (engine::SceneObject* o = adImg.Get()) o->SetActive(isNeedWathAd);
}

void EditorChoiceBanner::LoadPic() {
  if (!curPicData || !targetRawImg.Get()) return;
  // The image may arrive after the banner is destroyed, so the callback goes through a handle and
  // checks the target again.
  engine::Handle<EditorChoiceBanner> self(this);
  LV_PicExtension::LoadPictureSmart(targetRawImg.Get(), curPicName, PicSourceType::Default,
                                    [self](engine::Texture2DPtr tex, PicTextureType) {
                                      EditorChoiceBanner* b = self.Get();
                                      if (!b || !tex || !b->targetRawImg.Get()) return;
                                      b->targetRawImg->sceneObject()->SetActive(true);
                                      LV_PicExtension::SetTexture(b->targetRawImg.Get(), tex);
                                      // Set only once the texture is in place; this is what lets a
                                      // tap start painting.
                                      b->isCanPaint = true;
                                    });
}

void EditorChoiceBanner::OnCllickBtn() {
  LV_ABanner::OnCllickBtn();
  if (!isCanPaint) return;
  RaiseEvent(UIBridge::onPictureItemClick, [&](PictureItemClickArgs& a) {
    a.picName = curPicName;
    // The banner is not a grid cell, so there is no item to pass along.
    a.iPicItem = nullptr;
    a.viewType = PicViewType::Gallery;
    a.isNeedWatchVideoToUnlockPic = isNeedWathAd;
  });
  EventMgr::SendImageStart(curPicName, "editor");
}

// Logs each listed id that has no catalogue entry and changes nothing.
void EditorChoiceBanner::CheckValidForEditor(const std::vector<std::string>& listname) {
  for (const std::string& id : listname)
    if (!DataHelper::GetPicData(id)) LOG_ERROR("--------------------->每日编辑图片" + id + "没有找到配置,请检查");
}
