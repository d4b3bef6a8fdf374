/*
 * Keeps buttons non-interactable for a set time: AddClickInterval disables and lists a button, and
 * Update advances the timers until they are due. Both do nothing until OnInit has run.
 */
#include "framework/LV_BtnControl.h"

#include "engine/core/time.h"

void LV_BtnControl::OnInit() {
  m_btnList.clear();
  m_btnListInit = true;
}

void LV_BtnControl::AddClickInterval(engine::Button* button, float interval) {
  if (!button || !m_btnListInit) return;
  button->set_interactable(false);
  for (BtnItem& item : m_btnList) {
    if (item.btn.Get() == button) {
      item.interval = interval;
      item.timer = 0.f;
      return;
    }
  }
  BtnItem item;
  item.btn = engine::Handle<engine::Button>(button);
  item.interval = interval;
  m_btnList.push_back(item);
}

void LV_BtnControl::Update() {
  if (!m_btnListInit) return;
  const float dt = static_cast<float>(engine::Time::Delta());
  // The index advances only when an entry stays, since an erase moves the next one into slot i.
  for (size_t i = 0; i < m_btnList.size();) {
    BtnItem& item = m_btnList[i];
    item.timer += dt;
    engine::Button* btn = item.btn.Get();
    if (!btn) {
      // A button destroyed while it waited has nothing to re-enable.
      m_btnList.erase(m_btnList.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    // With interval 0.5 and frames of 0.2 the button returns on the third frame, at 0.6.
    if (item.interval <= item.timer) {
      btn->set_interactable(true);
      m_btnList.erase(m_btnList.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    ++i;
  }
}
