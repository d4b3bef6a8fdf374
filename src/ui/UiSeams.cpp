/*
 * Installs the callbacks through which GameUtil, the paint replay and the ad wallet reach the
 * window system. The GameUtil callbacks look the manager up at each call and keep no pointer to
 * it, so they stay valid when it appears or goes away later. ConnectUiSeams may run again: it sets
 * the callbacks anew but adds the reset hook once.
 */
#include "ui/UiSeams.h"

#include "ads_analytics/LV_AdMgr.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/render_target.h"
#include "framework/GameUtil.h"
#include "paint/replay/LV_DrawPlaybackHelper.h"
#include "ui/UICamera.h"
#include "ui/UIManager.h"
#include "ui/shared/NoticeHelper.h"

namespace {

// The answer to both size questions while there is no window manager.
std::pair<float, float> ScreenSize() {
  return {static_cast<float>(engine::ScreenTarget::width()), static_cast<float>(engine::ScreenTarget::height())};
}

void Disconnect() {
  GameUtil::SetCanvasSizeSource(nullptr);
  GameUtil::SetDesignResolutionSource(nullptr);
  GameUtil::SetUICameraSource(nullptr);
  GameUtil::SetUIRootCanvasSource(nullptr);
  LV_DrawPlaybackHelper::transformWorldPosToUIWorldPos = nullptr;
}

}  // namespace

void ConnectUiSeams() {
  static bool resetRegistered = false;
  if (!resetRegistered) {
    resetRegistered = true;
    engine::World::AddStaticReset(&Disconnect);
  }
  GameUtil::SetCanvasSizeSource([] {
    const UIManager* mgr = UIManager::InstanceNotAutoCreate();
    if (!mgr) return ScreenSize();
    const engine::Vector2 size = mgr->GetCanvasActiveSize();
    return std::pair<float, float>{size.x, size.y};
  });
  GameUtil::SetDesignResolutionSource([] {
    const UIManager* mgr = UIManager::InstanceNotAutoCreate();
    if (!mgr) return ScreenSize();
    const engine::Vector2 size = mgr->GetCanvasDesignResolution();
    return std::pair<float, float>{size.x, size.y};
  });
  // Null stands for a gap at any link: no manager, no UICamera on it, or no current camera, so
  // callers must check.
  GameUtil::SetUICameraSource([]() -> engine::Camera* {
    const UIManager* mgr = UIManager::InstanceNotAutoCreate();
    const UICamera* camera = mgr ? mgr->uiCamera() : nullptr;
    return camera ? camera->currentCamera() : nullptr;
  });
  // A plain function result would not do without the explicit return type, since the two branches
  // are a pointer and nullptr behind a forward-declared canvas.
  GameUtil::SetUIRootCanvasSource([]() -> engine::Canvas* {
    const UIManager* mgr = UIManager::InstanceNotAutoCreate();
    return mgr ? mgr->Root() : nullptr;
  });
  // The tip that an ad token paid for a video: the notice helper's bubble.
  AdPlayerWallet::Get().showUseAdTokenTip = &NoticeHelper::ShowUseAdToken;
  LV_DrawPlaybackHelper::transformWorldPosToUIWorldPos = [](engine::Vector3 worldPos) {
    return GameUtil::TransformWorldPos_To_UIWorldPos(worldPos, nullptr);
  };
}
