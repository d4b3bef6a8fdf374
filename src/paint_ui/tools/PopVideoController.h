#pragma once

#include "engine/fx/animation.h"
#include "paint_ui/tools/TimedOfferButton.h"

// The game HUD's rewarded-hint offer: "+n" hints, a pulse clip on the legacy animation component while it waits.
class PopVideoController : public TimedOfferButton {
 public:
  engine::Handle<engine::Text> lb_count;
  engine::Handle<engine::Text> lb_ad;

  void SetCountLabel(int count) override;
  void SetCountLabel(const std::string& text);
  void SetAdLabel(const std::string& text);
  void PlayAnimation() override;
  void StopAnimation() override;
  void OpenEffect() { __StartTimer(); }
  void CloseEffect() { __EndTimer(); }
  bool isAnimationPlaying() const;

 protected:
  engine::Button* ClickButton() override;
  void EnsureInit() override;

 private:
  engine::Handle<engine::Animation> _animation;
};
