/*
 * Drives a video share as a chain of callbacks: prepare the replay, play and record it, have the
 * video built, then hide and share. Each stage sets only a target percentage, and Update moves the
 * displayed one toward it frame by frame, which smooths out uneven reports. Each opening and each
 * closing raises a serial number, and callbacks carry the number they started with, so a late
 * answer is dropped by comparing the two. The playback helper is shared static state, hence it is
 * reset before a visit starts and again when it ends.
 */
#include "paint_ui/windows/Panel_RecordLoading.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "ads_analytics/StatisticsHelper.h"
#include "app_shell/GameHelper.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/type_registry.h"
#include "framework/hubs/UIAction.h"
#include "paint/replay/LV_DrawPlaybackData.h"
#include "paint/replay/LV_DrawPlaybackHelper.h"
#include "ui/LV_WindowParam.h"
#include "ui/UIWindowClassRegistry.h"

namespace {

// Overload for handles to a scene object itself; the template below switches the object that owns
// a component. For a scene object handle both match, and the language prefers this non-template
// one.
void SetActive(const engine::Handle<engine::SceneObject>& object, bool active) {
  if (engine::SceneObject* o = object.Get()) o->SetActive(active);
}
template <class C>
void SetActive(const engine::Handle<C>& component, bool active) {
  if (C* c = component.Get()) c->sceneObject()->SetActive(active);
}
template <class C>
bool IsActive(const engine::Handle<C>& component) {
  C* c = component.Get();
  return c && c->sceneObject()->ActiveSelf();
}

}  // namespace

void Panel_RecordLoading::OnInitProperty(UIWindowProperty& property) {
  property.windowType = UIWindowType::Top2;
  property.bgMaskMode = UIWindowBgMaskMode::Black;
  property.bgMaskAlpha = 0.7529412f;
}

void Panel_RecordLoading::OnBeforeShow(const LV_WindowParamPtr& showData) {
  // Raised before anything else, so callbacks left from an earlier visit no longer match once this
  // one begins.
  ++m_showSerial;
  SetActive(closeBtn, false);
  SetActive(loadingImg, false);
  SetActive(recordRoot, true);
  m_progressStart = false;
  // Both values go to zero together. A target left at 100 would make the bar run up by itself as
  // soon as the first report started it.
  m_currentProgress = m_tragetProgress = 0.f;
  SetProgressText();
  // A missing or empty name leaves m_picName as it was, so the window then works on the picture of
  // the previous visit.
  if (showData)
    if (const std::string* name = showData->Get<std::string>(LV_WindowParam::KeyPicName); name && !name->empty())
      m_picName = *name;
}

void Panel_RecordLoading::OnAfterShow(const LV_WindowParamPtr&) {
  LV_DrawPlaybackHelper::BreakAndResetPlayback();
  const int serial = m_showSerial;
  engine::Handle<Panel_RecordLoading> self(this);
  LV_DrawPlaybackHelper::Preprocess(m_picName, LV_DrawPlaybackDef::Normal, [self, serial](bool ok) {
    Panel_RecordLoading* window = self.Get();
    if (!window || !window->Current(serial)) return;
    // The progress has not started yet, so Update returns early and its stall check cannot run.
    // The close button therefore has to be shown right here.
    if (!ok) {
      LOG_WARNING("Panel_RecordLoading: the replay of " + window->m_picName + " could not be prepared");
      window->ShowCloseButton();
      return;
    }
    window->StartRecording(serial);
  });
}

void Panel_RecordLoading::StartRecording(int serial) {
  SetActive(loadingImg, false);
  SetActive(recordRoot, true);
  auto data = std::make_shared<LV_DrawPlaybackData>();
  data->InitDefaultParams(LV_DrawPlaybackHelper::GetPlaybackTexture());
  engine::Handle<Panel_RecordLoading> self(this);
  // Both callbacks are attached before PlayAndRecord receives the data, so no frame can be
  // reported before there is a receiver.
  data->onFrame = [self, serial](float f) {
    if (Panel_RecordLoading* w = self.Get(); w && w->Current(serial)) w->SetProgressValue1(f);
  };
  data->onAllFinish = [self, serial](int) {
    if (Panel_RecordLoading* w = self.Get(); w && w->Current(serial)) w->ProgressFinsh();
  };
  LV_DrawPlaybackHelper::PlayAndRecord(m_picName, data);
  if (UIAction::onShareRecordPlayBack.HasHandlers())
    RaiseEvent(UIAction::onShareRecordPlayBack, [&](ShareRecordPlayBackArgs& a) {
      a.tex = LV_DrawPlaybackHelper::GetPlaybackTexture();
      a.picName = m_picName;
    });
}

void Panel_RecordLoading::SetProgressValue1(float fraction) {
  // The recording fills the first half: 0.4 gives a target of 20, and anything above 1 is held at
  // 50.
  m_tragetProgress = std::clamp(fraction, 0.f, 1.f) * kRecordShare;
  m_progressStart = true;
}

void Panel_RecordLoading::ProgressFinsh() {
  LOG_INFO("finsh-------------");
  const int serial = m_showSerial;
  engine::Handle<Panel_RecordLoading> self(this);
  GameHelper::CreateVideo(
      m_picName,
      [self, serial](float p) {
        if (Panel_RecordLoading* w = self.Get(); w && w->Current(serial)) w->CreateVideoProgressCallback(p);
      },
      [self, serial](bool ok) {
        if (Panel_RecordLoading* w = self.Get(); w && w->Current(serial)) w->IsCreateVideoSucess(ok);
      });
}

void Panel_RecordLoading::CreateVideoProgressCallback(float progress) {
  // The build fills the second half: 0 gives 50, 0.5 gives (0.25 + 0.5) * 100 = 75, and values
  // above 1 count as 1. A negative report puts the target at 50, where the recording ended.
  m_tragetProgress = progress < 0 ? kRecordShare : (std::min(progress, 1.f) * 0.5f + 0.5f) * 100.f;
  m_progressStart = true;
}

void Panel_RecordLoading::IsCreateVideoSucess(bool success) {
  if (!success) {
    // The progress stays where the build left it: a failure never reads 100 %.
    LOG_WARNING("Panel_RecordLoading: the video of " + m_picName + " could not be made");
    ShowCloseButton();
    return;
  }
  m_tragetProgress = std::max(m_tragetProgress, 100.f);
  m_progressStart = true;
  const int serial = m_showSerial;
  engine::Handle<Panel_RecordLoading> self(this);
  // The share starts after this delay and does not wait for the displayed number to reach 100. The
  // serial is checked again, since the window may be closed in between.
  DelayDoAction(kShareDelay, true, [self, serial] {
    if (Panel_RecordLoading* w = self.Get(); w && w->Current(serial)) w->ShareRecord();
  });
}

void Panel_RecordLoading::ShareRecord() {
  // The name is copied before hiding, and the share callback holds only that copy. Its result
  // belongs to the picture and not to the visit, so it is reported even though the window is
  // closed by then.
  const std::string pic = m_picName;
  Hide();
  GameHelper::ShareVideoToSocial(pic, [pic](bool shared) {
    if (shared)
      StatisticsHelper::Send_PicDetailPanel_BtnClick(pic, StatisticsHelper::PicDetailPanelBtnType::share_video_success);
    else LOG_ERROR("创建分享视频失败");
  });
}

void Panel_RecordLoading::ShowCloseButton() { SetActive(closeBtn, true); }

void Panel_RecordLoading::SetProgressText() {
  if (engine::Text* t = progressText.Get())
    t->set_text(std::to_string(static_cast<int>(std::floor(m_currentProgress))) + "%");
}

void Panel_RecordLoading::Update() {
  if (!m_progressStart) return;
  const double now = engine::Time::Game();
  // Moves by speed times frame time, 1.5 points for a frame of 0.02 s at speed 75. From 19.5
  // toward 20 the step gives 21, whose floor has reached the target, so it is set back to 20. With
  // a target of 20.5 a step to 20.9 stays, because its floor is still 20; the text shows 20%
  // either way.
  if (m_currentProgress < m_tragetProgress) {
    m_currentProgress += static_cast<float>(engine::Time::Delta()) * m_progressSpeed;
    lastChangeTime = now;
    if (m_tragetProgress <= std::floor(m_currentProgress)) m_currentProgress = m_tragetProgress;
    // Reaching 100 ends the run, which also ends the stall check below.
    if (m_currentProgress >= 100.f) {
      m_currentProgress = 100.f;
      m_progressStart = false;
    }
    SetProgressText();
  }
  if (!m_progressStart) return;
  // Each move restarts the wait, so a check happens only after notResponseTime without movement.
  // Stuck at 62, the first check normally just notes 62, and the second, 8 s later, finds the same
  // value and shows the close button. That makes about 16 s of standstill.
  if (now - lastChangeTime >= notResponseTime) {
    lastChangeTime = now;
    if (m_currentProgress == lastChangeTiemValue && !IsActive(closeBtn)) ShowCloseButton();
    lastChangeTiemValue = m_currentProgress;
  }
}

void Panel_RecordLoading::OnClickButton(engine::SceneObject* button) {
  engine::Button* close = closeBtn.Get();
  if (!button || !close || button != close->sceneObject()) return;
  LV_DrawPlaybackHelper::BreakAndResetPlayback();
  Hide();
}

void Panel_RecordLoading::OnAfterHide(const LV_WindowParamPtr&) {
  ++m_showSerial;  // what answers late belongs to a closed visit
  m_progressStart = false;
  // Runs for each way of closing, so a recording still in progress is broken off even when the
  // close button was not the cause.
  LV_DrawPlaybackHelper::BreakAndResetPlayback();
}

void Panel_RecordLoading::RegisterWindowClass() {
  // The test keeps a repeated call from registering the type and its fields twice. The window
  // class registration below stands outside the test and runs on each call.
  if (!engine::TypeRegistry::Find("Panel_RecordLoading"))
    engine::TypeRegistry::Register<Panel_RecordLoading>("Panel_RecordLoading")
        .Field("progressText", &Panel_RecordLoading::progressText)
        .Field("recordRoot", &Panel_RecordLoading::recordRoot)
        .Field("loadingImg", &Panel_RecordLoading::loadingImg)
        .Field("closeBtn", &Panel_RecordLoading::closeBtn);
  UIWindowClassRegistry::Register<Panel_RecordLoading>("Panel_RecordLoading");
}
