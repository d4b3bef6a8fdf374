/*
 * Places a bubble at a world point, shows it and starts a routine that hides it after a delay.
 * Init wires the background tap and fits the frame to the text, once. m_autoHide holds the pending
 * routine, so a new ShowTip or a HideTip cancels the earlier countdown.
 */
#include "app_shell/windows/SettingTipComp.h"

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/core/type_registry.h"

void SettingTipComp::Init() {
  if (m_isInit) return;
  m_isInit = true;
  if (engine::Button* bg = BgBtn.Get()) {
    // The handler keeps a handle instead of this, so a tap after the component is gone does
    // nothing.
    engine::Handle<SettingTipComp> self(this);
    bg->on_click.Add([self] {
      if (SettingTipComp* comp = self.Get()) comp->HideTip();
    });
  }
  engine::RectTransform* f = frame.Get();
  engine::Text* text = tip.Get();
  if (f && text) {
    const engine::Vector2 size = f->size_delta();
    f->set_size_delta({size.x, text->preferred_height() + kFramePadding});
  }
}

bool SettingTipComp::IsShown() const { return sceneObject()->ActiveSelf(); }

void SettingTipComp::ShowTip(float x, float y) {
  engine::RectTransform* anchor = tipPos.Get();
  if (anchor) anchor->transform()->SetPosition({x, y, 0.f});
  if (engine::RectTransform* f = frame.Get()) {
    const float localX = anchor ? anchor->transform()->localPosition().x : 0.f;
    // Cancels the anchor's sideways move: with the anchor at local x 120 the frame gets x -120,
    // and its y is kept.
    f->set_anchored_position({-localX, f->anchored_position().y});
  }
  sceneObject()->SetActive(true);
  StopAutoHide();
  m_autoHide = StartRoutine(AutoHide());
}

void SettingTipComp::HideTip() {
  StopAutoHide();
  sceneObject()->SetActive(false);
}

void SettingTipComp::StopAutoHide() {
  if (m_autoHide) StopRoutine(m_autoHide);
  m_autoHide = {};
}

engine::Routine SettingTipComp::AutoHide() {
  co_yield engine::WaitSeconds{kAutoHideSeconds};
  // Cleared first, so that the StopAutoHide inside HideTip does not stop the routine that is
  // running this code.
  m_autoHide = {};
  HideTip();
}

void SettingTipComp::RegisterType() {
  if (!engine::TypeRegistry::Find("SettingTipComp"))
    engine::TypeRegistry::Register<SettingTipComp>("SettingTipComp")
        .Field("BgBtn", &SettingTipComp::BgBtn)
        .Field("tipPos", &SettingTipComp::tipPos)
        .Field("tip", &SettingTipComp::tip)
        .Field("frame", &SettingTipComp::frame);
}
