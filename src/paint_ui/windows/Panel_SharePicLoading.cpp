/*
 * Shares either a picture or an already made video, chosen by the origin passed in the show
 * parameters, and shows a notice while the share is under way. A serial number raised at each
 * opening and closing ties delayed actions and share answers to their visit. A second flag,
 * m_shareEnded, settles the race between the share's answer and the timer that reveals the close
 * button. Both kinds of share close the window whether they succeed or fail.
 */
#include "paint_ui/windows/Panel_SharePicLoading.h"

#include "ads_analytics/StatisticsHelper.h"
#include "app_shell/GameHelper.h"
#include "engine/core/log.h"
#include "engine/core/type_registry.h"
#include "ui/LV_WindowParam.h"
#include "ui/UIWindowClassRegistry.h"

namespace {

template <class C>
void SetActive(const engine::Handle<C>& component, bool active) {
  if (C* c = component.Get()) c->sceneObject()->SetActive(active);
}

}  // namespace

void Panel_SharePicLoading::OnInitProperty(UIWindowProperty& property) {
  property.windowType = UIWindowType::Top2;
  property.bgMaskMode = UIWindowBgMaskMode::Black;
  property.bgMaskAlpha = 0.7529412f;
}

void Panel_SharePicLoading::OnBeforeShow(const LV_WindowParamPtr&) {
  ++m_showSerial;
  // Must be cleared for each visit; left true from the last share, it would keep the close button
  // from appearing.
  m_shareEnded = false;
  SetActive(closeBtn, false);
  SetActive(loadingImg, false);
  SetActive(noticeText, false);
}

void Panel_SharePicLoading::OnAfterShow(const LV_WindowParamPtr& showData) {
  std::string from;
  if (showData) {
    // Without a name the one from an earlier visit is kept, whereas the origin is a local and
    // starts empty, so a missing origin ends in the warning below.
    if (const std::string* name = showData->Get<std::string>(LV_WindowParam::KeyPicName)) m_picName = *name;
    if (const std::string* f = showData->Get<std::string>(kKeyFrom)) from = *f;
  }
  const int serial = m_showSerial;
  engine::Handle<Panel_SharePicLoading> self(this);
  if (from == kFromPicture) {
    SetActive(loadingImg, true);
    // The short delay leaves the loading image up for a moment before the share call replaces it
    // with the notice.
    DelayDoAction(0.05f, true, [self, serial] {
      if (Panel_SharePicLoading* w = self.Get(); w && w->Current(serial)) w->SharePicture(serial);
    });
  } else if (from == kFromRecord) {
    ShareRecord(serial);
  } else {
    LOG_WARNING("Panel_SharePicLoading: nothing to share from '" + from + "'");
  }
  // Started for each origin, including an unknown one, so a share that never answers or never
  // began still gets a close button.
  DelayDoAction(kCloseButtonSeconds, true, [self, serial] {
    Panel_SharePicLoading* w = self.Get();
    if (w && w->Current(serial) && !w->m_shareEnded) SetActive(w->closeBtn, true);
  });
}

void Panel_SharePicLoading::SharePicture(int serial) {
  SetActive(loadingImg, false);
  SetActive(noticeText, true);
  engine::Handle<Panel_SharePicLoading> self(this);
  // Copied because m_picName may name another picture by the time the answer arrives.
  const std::string pic = m_picName;
  GameHelper::SharePicToSocial(pic, false, [self, serial, pic](bool ok) {
    LOG_INFO(std::string("分享结果=====") + (ok ? "True" : "False"));
    Panel_SharePicLoading* w = self.Get();
    if (!w || !w->Current(serial)) return;
    // Set before the half-second pause. If the close button timer runs out within that pause, it
    // sees the flag and does not bring the button back on a window about to hide.
    w->m_shareEnded = true;
    SetActive(w->closeBtn, false);
    w->DelayDoAction(0.5f, true, [self, serial] {
      // The visit is checked a second time, as the window could have been closed and reopened
      // during the pause; the new visit must not be hidden by the old one.
      if (Panel_SharePicLoading* v = self.Get(); v && v->Current(serial)) v->Hide();
    });
    if (ok)
      StatisticsHelper::Send_PicDetailPanel_BtnClick(pic, StatisticsHelper::PicDetailPanelBtnType::share_pic_success);
  });
}

// Starts without the picture's short delay, and hides as soon as the answer comes. A failure is
// logged before the visit check, so it is recorded even when the window has been closed.
void Panel_SharePicLoading::ShareRecord(int serial) {
  SetActive(loadingImg, false);
  SetActive(noticeText, true);
  engine::Handle<Panel_SharePicLoading> self(this);
  GameHelper::ShareVideoToSocial(m_picName, [self, serial](bool ok) {
    if (!ok) LOG_ERROR("创建分享视频失败");
    Panel_SharePicLoading* w = self.Get();
    if (!w || !w->Current(serial)) return;
    w->m_shareEnded = true;
    w->Hide();
  });
}

void Panel_SharePicLoading::OnClickButton(engine::SceneObject* button) {
  engine::Button* close = closeBtn.Get();
  if (button && close && button == close->sceneObject()) Hide();
}

// Retires the visit at closing, not just at the next opening. If a visit ran as 1, hiding makes it
// 2 and reopening 3, so an answer carrying 1 matches neither.
void Panel_SharePicLoading::OnAfterHide(const LV_WindowParamPtr&) { ++m_showSerial; }

void Panel_SharePicLoading::RegisterWindowClass() {
  if (!engine::TypeRegistry::Find("Panel_SharePicLoading"))
    engine::TypeRegistry::Register<Panel_SharePicLoading>("Panel_SharePicLoading")
        .Field("loadingImg", &Panel_SharePicLoading::loadingImg)
        .Field("closeBtn", &Panel_SharePicLoading::closeBtn)
        .Field("noticeText", &Panel_SharePicLoading::noticeText);
  UIWindowClassRegistry::Register<Panel_SharePicLoading>("Panel_SharePicLoading");
}
