#pragma once

#include "engine/canvas/selectable.h"
#include "paint_ui/tools/TimedOfferButton.h"

// The game HUD's paint-bucket offer: the hint offer's twin without label or pulse, whose countdown can pause while
// the bucket tip is up.
class PaintRoomTool : public TimedOfferButton {
 public:
  engine::Handle<engine::Button> btn;

  void SetCountLabel(int /*count*/) override {}
  void OpenTimer() {
    if (!isTimer()) _isPause = false;
    __StartTimer();
  }
  void CloseTimer() { __EndTimer(); }
  void PauseTimer() { _isPause = true; }
  void ResumeTimer() { _isPause = false; }
  bool isPause() const { return _isPause; }

 protected:
  engine::Button* ClickButton() override { return btn.Get(); }
  bool Paused() const override { return _isPause; }

 private:
  bool _isPause = false;
};
