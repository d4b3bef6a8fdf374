#pragma once

#include <string>

#include "engine/core/handle.h"
#include "engine/core/behaviour.h"
#include "engine/render/color.h"
#include "platform/ad_network.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace platform {

// What the desktop shows while the simulated network plays a full-screen ad: a panel in the ad's colour, an "Ad"
// label, the kind of ad and the whole seconds it has left (rounded up). Hidden while no ad is up.
struct AdOverlayModel {
  bool visible = false;
  std::string label;      // "Ad"
  std::string kind;       // "Interstitial" or "Rewarded video"
  std::string countdown;  // "5", "4", ... "0"
  engine::Color panel;

  static AdOverlayModel For(bool showing, AdFormat format, double remainingSeconds);
  static AdOverlayModel Of(const AdNetwork& network);
};

// The desktop overlay of a shown full-screen ad: a screen-space canvas above every other one, kept across scenes,
// that follows AdNetwork each frame (the frames go on while the ad pauses the app). The windowed host creates it;
// headless runs have none, so an ad there just takes its time.
class AdOverlay : public engine::Behaviour {
 public:
  static constexpr int kSortingOrder = 32000;

  static AdOverlay* Create();
  const AdOverlayModel& model() const { return m_model; }

  void LateUpdate() override;

 private:
  void Apply();

  AdOverlayModel m_model;
  engine::Handle<engine::SceneObject> m_panel;
  engine::Handle<engine::Image> m_background;
  engine::Handle<engine::Text> m_label;
  engine::Handle<engine::Text> m_kind;
  engine::Handle<engine::Text> m_countdown;
};

}  // namespace platform
