/*
 * Offers a reward behind one picture, in three stages. Open has the window manager show the window
 * and then hands it the reward, OnBeforeShow puts the view into its loading state and requests the
 * picture, and OnPictureLoaded turns that state into the finished offer. The last two are tied by
 * curPicName: an answer counts only while its name still matches.
 */
#include "paint_ui/windows/Panel_BonusTip.h"

#include <memory>
#include <utility>

#include "engine/canvas/raw_image.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "storage/LV_PicExtension.h"
#include "ui/UIManager.h"

namespace {

void SetActive(engine::Component* c, bool active) {
  if (c) c->sceneObject()->SetActive(active);
}

}  // namespace

void Panel_BonusTip::Open(const std::string& picName, std::function<void()> onWatch) {
  UIManager* mgr = UIManager::Instance();
  if (!mgr) {
    LOG_WARNING("Panel_BonusTip: no window manager; the bonus of '" + picName + "' is not offered");
    return;
  }
  auto bag = std::make_shared<LV_WindowParam>();
  bag->Set(LV_WindowParam::KeyPicname, picName);
  auto* w = dynamic_cast<Panel_BonusTip*>(mgr->ShowWindow("Panel_BonusTip", true, bag));
  if (!w) {
    LOG_WARNING("Panel_BonusTip: the window did not open; the bonus of '" + picName + "' is not offered");
    return;
  }
  // Attached only once ShowWindow has returned a window of this type; a failed show drops onWatch
  // without running it.
  w->watchBtnHandler = std::move(onWatch);
}

void Panel_BonusTip::OnBeforeShow(const LV_WindowParamPtr& showData) {
  Panel_UseCoinTip::OnBeforeShow(showData);
  const std::string* name = showData ? showData->Get<std::string>(LV_WindowParam::KeyPicname) : nullptr;
  curPicName = name ? *name : std::string();
  SetActive(btn_watchVideo.Get(), false);
  if (engine::SceneObject* loading = loadingObj.Get()) loading->SetActive(true);
  SetActive(targetRawImg.Get(), false);
  if (curPicName.empty()) {
    LOG_WARNING("Panel_BonusTip: opened without a \"picname\"; nothing to offer");
    return;
  }
  // The answer may come after the window is gone, hence the handle, or after another show, hence
  // the copied name. Ask for A, reopen with B: A's answer finds curPicName at B and changes
  // nothing.
  engine::Handle<Panel_BonusTip> self(this);
  const std::string asked = curPicName;
  LV_PicExtension::LoadPictureSmart(targetRawImg.Get(), asked, PicSourceType::Default,
                                    [self, asked](engine::Texture2DPtr texture, PicTextureType) {
                                      if (Panel_BonusTip* w = self.Get()) w->OnPictureLoaded(asked, texture);
                                    });
}

void Panel_BonusTip::OnPictureLoaded(const std::string& picName, const engine::Texture2DPtr& texture) {
  // A late answer for a picture shown before must not put its picture, or its button, under this offer.
  if (!texture || picName != curPicName) return;
  engine::RawImage* view = targetRawImg.Get();
  if (!view) return;
  LV_PicExtension::SetTexture(view, texture);
  SetActive(view, true);
  SetActive(btn_watchVideo.Get(), true);
  if (engine::SceneObject* loading = loadingObj.Get()) loading->SetActive(false);
}
