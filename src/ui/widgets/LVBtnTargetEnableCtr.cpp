/*
 * Keeps an on/off state and shows it through two graphics and a title colour. A click flips the
 * state and notifies, while SetIsTargetEnable changes it silently; both go through Refresh. Start
 * only connects the click, so the template's look stands until the first change.
 */
#include "ui/widgets/LVBtnTargetEnableCtr.h"

#include "engine/core/destroy.h"
#include "engine/core/scene_object.h"
#include "ui/LV_UIEventListener.h"

void LVBtnTargetEnableCtr::TitleInfo::Apply(bool isEnable) const {
  if (engine::Text* t = titleLabel.Get()) t->set_color(isEnable ? enableTextColor : disableTextColor);
}

void LVBtnTargetEnableCtr::Start() {
  m_Started = true;
  HookClick();
}

void LVBtnTargetEnableCtr::SetCheckClick(bool v) {
  if (v == m_CheckClick) return;
  m_CheckClick = v;
  // Before Start the value is only stored; Start then connects the listener if needed.
  if (m_Started) HookClick();
}

void LVBtnTargetEnableCtr::SetIsTargetEnable(bool v) {
  if (v == m_IsEnable) return;
  m_IsEnable = v;
  Refresh(false);
}

void LVBtnTargetEnableCtr::HookClick() {
  // The listener handle records whether the click is connected, so repeated calls add no second
  // callback.
  if (m_CheckClick && !m_EventListener.Get()) {
    LV_UIEventListener* l = LV_UIEventListener::Get(sceneObject());
    l->onClick.Add(this, &LVBtnTargetEnableCtr::OnClick);
    m_EventListener = l;
  } else if (!m_CheckClick && m_EventListener.Get()) {
    engine::Destroy(m_EventListener.Get());
    m_EventListener = nullptr;
  }
}

void LVBtnTargetEnableCtr::OnClick(engine::SceneObject&, engine::PointerEventData&) {
  if (!m_CheckClick) return;
  m_IsEnable = !m_IsEnable;
  Refresh(true);
}

void LVBtnTargetEnableCtr::Refresh(bool notify) {
  if (engine::Graphic* g = enableTarget.Get()) g->sceneObject()->SetActive(m_IsEnable);
  if (engine::Graphic* g = disableTarget.Get()) g->sceneObject()->SetActive(!m_IsEnable);
  titleInfo.Apply(m_IsEnable);
  if (notify && onStateChanged) onStateChanged(m_IsEnable);
}
