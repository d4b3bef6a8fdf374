#pragma once

#include <functional>
#include <string>

#include "engine/core/handle.h"
#include "paint_ui/windows/Panel_UseCoinTip.h"

namespace engine {
class RawImage;
class SceneObject;
}  // namespace engine

// The bonus picture reached through a link: the picture from the bag's "picname", and a watch button that shows
// only once the picture is there, so the player never accepts a reward they have not seen.
class Panel_BonusTip : public Panel_UseCoinTip {
 public:
  engine::Handle<engine::SceneObject> loadingObj;
  engine::Handle<engine::RawImage> targetRawImg;
  std::string curPicName;

  // What a claimed bonus does: opens this window for the picture, with the reward on its watch button.
  static void Open(const std::string& picName, std::function<void()> onWatch);

 protected:
  void OnBeforeShow(const LV_WindowParamPtr& showData) override;

 private:
  void OnPictureLoaded(const std::string& picName, const engine::Texture2DPtr& texture);
};
