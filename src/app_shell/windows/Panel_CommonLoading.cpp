/*
 * Drives a progress bar in two stages, stepped each frame by Update. The bar climbs by itself
 * toward a first target, and _OnLoadedEnd raises the target to full when either the static
 * callback or the timeout reaches it. The callback is set at each show and cleared when the window
 * hides or is destroyed. Once the full target is granted and the bar has arrived there, __Exit
 * hides the window and runs the waiting continuation.
 */
#include "app_shell/windows/Panel_CommonLoading.h"

#include <string>
#include <utility>

#include "app_shell/windows/LoadingProgressStep.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"

void Panel_CommonLoading::OnInitProperty(UIWindowProperty& property) {
  property.windowType = UIWindowType::Top2;
  property.bgMaskMode = UIWindowBgMaskMode::Black;
}

void Panel_CommonLoading::OnInitEnd() {}

void Panel_CommonLoading::OnClickButton(engine::SceneObject* button) {
  if (button && btn_back.Get() && button == btn_back->sceneObject()) __OnBackBtnClick();
}

void Panel_CommonLoading::OnBeforeShow(const LV_WindowParamPtr&) {
  ++m_showSerial;
  m_currentProgress = 0.f;
  m_tragetProgress = 0.f;
  m_isPicDataInitFinish = false;
  m_hasLeft = false;
  m_waited = 0.0;
  if (engine::Button* back = btn_back.Get()) back->sceneObject()->SetActive(false);
  __RegisterEvent();
  m_tragetProgress = kOwnTarget;
  if (LoadingCtr* bar = m_loadingCtr.Get()) bar->Start();
}

void Panel_CommonLoading::OnAfterHide(const LV_WindowParamPtr&) { __RemoveEvent(); }

void Panel_CommonLoading::OnDestroyWindow() { __RemoveEvent(); }

void Panel_CommonLoading::__RegisterEvent() {
  engine::Handle<Panel_CommonLoading> self(this);
  const int serial = m_showSerial;
  // A copy of this callback called after the window is gone, or during a later show, finds no
  // window or another number and does nothing.
  OnPercent2Full = [self, serial] {
    Panel_CommonLoading* w = self.Get();
    if (w && w->m_showSerial == serial) w->_OnLoadedEnd();
  };
}

void Panel_CommonLoading::__RemoveEvent() { OnPercent2Full = nullptr; }

void Panel_CommonLoading::_OnLoadedEnd() {
  m_tragetProgress = 100.f;
  m_isPicDataInitFinish = true;
}

void Panel_CommonLoading::Update() {
  LV_AUITween::Update();
  // The base step stays above this return, so it still runs after the exit while the bar and the
  // timeout stand still.
  if (m_hasLeft) return;
  if (m_isProgressStart && m_currentProgress < m_tragetProgress) {
    m_currentProgress = loading_progress::Step(m_currentProgress, m_tragetProgress,
                                               static_cast<float>(engine::Time::Delta()), m_progressSpeed);
    __SetPercentText(m_currentProgress);
  }
  if (!m_isPicDataInitFinish && IsShown()) {
    m_waited += engine::Time::Delta();
    if (m_waited >= kSceneTimeoutSeconds) {
      LOG_ERROR("Panel_CommonLoading: the room scene reported no end within " +
                std::to_string(static_cast<int>(kSceneTimeoutSeconds)) + " s; the loading window closes");
      // Treats the missing report as a finished one, so the bar still runs on from 90 to 100
      // before the window closes.
      _OnLoadedEnd();
    }
  }
  if (m_isPicDataInitFinish && m_currentProgress >= 100.f) __Exit();
}

void Panel_CommonLoading::__SetPercentText(float percent) {
  if (LoadingCtr* bar = m_loadingCtr.Get()) bar->SetPercent(percent * 0.01f);
}

void Panel_CommonLoading::__Exit() {
  // Set before the continuation runs: if that reopens the window, OnBeforeShow clears the flag,
  // and setting it afterwards would freeze the new show.
  m_hasLeft = true;
  Hide();
  // Taken before the call: the continuation may open the window again and set its own.
  std::function<void()> continuation = std::exchange(OnLoadingHided, nullptr);
  if (continuation) continuation();
}
