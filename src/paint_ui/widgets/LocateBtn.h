#pragma once

#include "engine/canvas/selectable.h"
#include "engine/core/behaviour.h"
#include "engine/core/handle.h"

struct NeedShowOrHideResetViewButtonArgs;

// The reset-view button: shown while the paint engine says the view has left its rest position; a tap asks for
// the view to be centred again, at most once every 1.5 s of game time.
class LocateBtn : public engine::Behaviour {
 public:
  static constexpr double kClickGuardSeconds = 1.5;

  engine::Handle<engine::Button> locateBtn;
  double clickLocateTime = 0.0;

  void OnClickLocateBtn();
  void OnNeedShowOrHideResetViewButton(NeedShowOrHideResetViewButtonArgs args);
  void ShowLocateBtn();
  void HideLocateBtn();

  void Start() override;
  void OnDestroy() override;

 private:
  bool m_isSubscribed = false;
};
