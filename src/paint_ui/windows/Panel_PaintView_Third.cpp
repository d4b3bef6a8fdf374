#include "paint_ui/windows/Panel_PaintView_Third.h"

#include <algorithm>

#include "content/catalogue/DataHelper.h"
#include "storage/LV_PlayerSaveConfig.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "framework/hubs/GameResponse.h"
#include "framework/hubs/UIBridge.h"
#include "paint/session/LV_DrawMgr.h"
#include "ui/UIManager.h"

void Panel_PaintView_Third::OnInitProperty(UIWindowProperty& property) {
  property.windowType = UIWindowType::Normal;
  property.bgMaskMode = UIWindowBgMaskMode::None;
}

void Panel_PaintView_Third::OnBeforeShow(const LV_WindowParamPtr& showData) {
  m_leaving = false;
  if (showData) {
    if (const std::string* pic = showData->Get<std::string>(LV_WindowParam::KeyPicName)) m_picName = *pic;
  }
  engine::WriteLog(engine::LogType::Log, "Panel_PaintView_Third: the paint screen's least form for '" + m_picName +
                                             "': no colour strip, tools or offers yet");
  CalProgress();
}

void Panel_PaintView_Third::OnAfterShow(const LV_WindowParamPtr&) {
  if (engine::Button* back = btn_back.Get()) back->sceneObject()->SetActive(true);
  m_connections.clear();
  m_connections.push_back(GameResponse::Paint::onPaintRoom.Connect([this](const auto&) { CalProgress(); }));
  m_connections.push_back(GameResponse::Paint::onPreFinishAllPaint.Connect([this](const auto&) {
    if (engine::Button* back = btn_back.Get()) back->sceneObject()->SetActive(false);
  }));
  m_connections.push_back(
      GameResponse::Paint::onFinishAllPaint.Connect([this](const std::shared_ptr<FinishAllPaintArgs>& args) {
        LOG_INFO("所有涂色已经完成");
        DataHelper::AddAttribute(PlayerAttribute::finishedPicNum);
        auto bag = std::make_shared<LV_WindowParam>();
        bag->Set(LV_WindowParam::KeyPicName, args ? args->picNameID : m_picName);
        if (UIManager* manager = UIManager::InstanceNotAutoCreate())
          manager->ShowWindow("Panel_PaintFinish", true, bag);
        Exit(false);
      }));
}

void Panel_PaintView_Third::OnBeforeHide(const LV_WindowParamPtr&) { m_connections.clear(); }

void Panel_PaintView_Third::OnDestroyWindow() { m_connections.clear(); }

void Panel_PaintView_Third::OnClickButton(engine::SceneObject* button) {
  if (button && btn_back.Get() && button == btn_back->sceneObject()) Exit(true);
}

void Panel_PaintView_Third::OnAndroidBackDown() {
  engine::Button* back = btn_back.Get();
  if (back && back->sceneObject()->ActiveSelf()) Exit(true);
}

void Panel_PaintView_Third::CalProgress() {
  engine::Text* label = m_progressText.Get();
  LV_DrawMgr* draw = LV_DrawMgr::InstanceNotAutoCreate();
  if (!label || !draw) return;
  const auto runtime = draw->GetCurrentRuntimeData();
  const float progress = runtime ? runtime->CalculateTotalPaintProgress() : 0.f;
  label->set_text(std::to_string(std::min(100, static_cast<int>(progress * 100.f))) + "%");
}

// Leaving: the before event, the hide (no exit animation, so the hide hooks run at once), the after event.
void Panel_PaintView_Third::Exit(bool isClickBack) {
  if (m_leaving) return;
  m_leaving = true;
  PaintViewExitArgs args;
  args.exitReason = isClickBack ? PaintViewExitArgs::ExitReason::ClickBack : PaintViewExitArgs::ExitReason::PaintFinish;
  RaiseEvent(UIBridge::onBeforePaintViewExit, [&](PaintViewExitArgs& a) { a = args; });
  Hide(false);
  RaiseEvent(UIBridge::onAfterPaintViewExit, [&](PaintViewExitArgs& a) { a = args; });
}
