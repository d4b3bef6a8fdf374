#pragma once

#include "engine/canvas/text.h"
#include "engine/fx/particle_system.h"
#include "engine/tween/tween.h"
#include "paint_ui/tools/BaseGameTool.h"

// The hint and bucket buttons: a button with a 0.5 s click guard and a wiggle that reminds the player of hints.
// They have no countdown.
class HintTool_Third : public BaseGameTool {
 public:
  engine::Handle<engine::Text> lb_hintCount;
  engine::Handle<engine::ParticleSystem> particle;
  float delayTime = 1.1f;

  void StartTimer() override;
  void CloseTimer() override;

  // Builds the wiggle once; restarts it (delay included) unless it already plays.
  void PlayTipAnimation();
  void StopTipAnimation();
  void KillTipAnimation();
  virtual void SetCount(int count);
  int hintCount() const { return m_hintCount; }
  bool isTipPlaying() const { return m_seq_tip.is_playing(); }

 protected:
  void OnInit() override;

 private:
  int m_hintCount = 0;
  engine::Tween m_seq_tip;
};
