/*
 * Holds steps that paint screens share, as free functions that keep no state of their own between
 * calls. They fetch settings and services at the moment of the call, and a null service or object
 * skips the step that needs it. FinishStripItem is the one that runs on after it returns: its
 * later steps hang on animation callbacks and hold the strip by handle.
 */
#include "paint_ui/windows/PaintScreenShared.h"

#include <algorithm>

#include "ads_analytics/LV_SDKMgrr.h"
#include "app_shell/GameSoundCtr.h"
#include "app_shell/JudgementClass.h"
#include "content/catalogue/DataHelper.h"
#include "content/configuration/ServerConfigHelper.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/text.h"
#include "engine/core/scene_object.h"
#include "paint/model/IPaintRuntimeData.h"
#include "paint_ui/strip/BlockPanel.h"
#include "ui/UIManager.h"

namespace paint_screen {

// Null data gives an empty list.
std::vector<RuntimeRoomGroupPtr> StripGroups(const std::shared_ptr<const IPaintRuntimeData>& data) {
  std::vector<RuntimeRoomGroupPtr> list;
  if (!data) return list;
  list = data->GetRemainGroups(false);
  const auto finished = data->GetFinishedGroups(false);
  list.insert(list.end(), finished.begin(), finished.end());
  // Null entries are still in the list here, so the comparison treats them as id 0 instead of
  // reading through them; the erase below then drops them. Between equal ids the remaining group
  // stays ahead of the finished one.
  std::stable_sort(list.begin(), list.end(), [](const RuntimeRoomGroupPtr& a, const RuntimeRoomGroupPtr& b) {
    return (a ? a->groupID : 0) < (b ? b->groupID : 0);
  });
  list.erase(std::remove(list.begin(), list.end(), nullptr), list.end());
  return list;
}

void ShowNoticeText(engine::RectTransform* notice, engine::Text* label, const std::string& key) {
  if (label) label->set_text(DataHelper::GetLocalizationText(key));
  if (!notice) return;
  notice->sceneObject()->SetActive(true);
  // Measured after the new text is set, or the width would be that of the old text. A label 300
  // wide gives 340; one 200 wide gives 240, which is raised to 311.
  const float textWidth = label ? label->preferred_width() : 0.f;
  notice->set_size_with_current_anchors(engine::Axis::Horizontal, std::max(kNoticeMinWidth, textWidth + kNoticeMargin));
}

void CheckIsShowLikeWindow(const std::string& picName) {
  // Exactly 1 is wanted: a count of 0 and a second visit both end here.
  if (DataHelper::GetPictureEnterCount(picName) != 1) return;
  if (!ServerConfigHelper::ShouldPopupLike() || !ServerConfigHelper::CanPopupLikeNow_OnExitPaint()) return;
  if (DataHelper::IsPicMyLike(picName) || DataHelper::CheckPicIsStoryPic(picName)) return;
  if (UIManager* manager = UIManager::InstanceNotAutoCreate()) manager->ShowWindow("Panel_like", true, nullptr);
}

void PlayColourFinishFeedback() {
  if (JudgementClass::GetShakeSwitch())
    if (SDK::LV_SDKMgrr* sdk = SDK::LV_SDKMgrr::Instance()) sdk->DeviceVibrate(SDK::DeviceVibrateLevel::level1);
  if (JudgementClass::GetSoundSwitch())
    if (GameSoundCtr* sound = GameSoundCtr::InstanceNotAutoCreate()) sound->PlaySingleColorFinishSound();
}

void FinishStripItem(BlockPanel* strip, int groupID, std::function<void()> next) {
  if (!strip) return;
  // Read before the animation starts, so flipping the switch while it plays does not change how
  // this swatch ends.
  const bool hideFinished = JudgementClass::GetIsHideFinishedColorBlockSwitch();
  // The callbacks can run after the strip is destroyed; the handle then yields null, and neither
  // the remaining steps nor `next` run.
  engine::Handle<BlockPanel> handle(strip);
  strip->PlayItemFinishAnimation(groupID, [handle, hideFinished, groupID, next = std::move(next)] {
    BlockPanel* panel = handle.Get();
    if (!panel) return;
    if (!hideFinished) {
      if (next) next();
      return;
    }
    panel->PlayItemCloseAnimation(groupID, [handle, next] {
      BlockPanel* p = handle.Get();
      if (!p) return;
      // The strip refuses an animated re-layout while it still scrolls; the swatches then close up at once, so the
      // gap never stays and the next colour is still chosen.
      if (!p->LayoutWithEffect(next)) {
        p->Layout();
        if (next) next();
      }
    });
  });
}

}  // namespace paint_screen
