/*
 * Shows the hint count and draws attention to the button by shaking it. The shake is one sequence,
 * built on the first play, then paused and restarted until KillTipAnimation drops it.
 */
#include "paint_ui/tools/HintTool_Third.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/tween/tween_shortcuts.h"
#include "ui/widgets/LV_BtnScale.h"

void HintTool_Third::OnInit() {
  BaseGameTool::OnInit();
  if (auto* scaled = dynamic_cast<LV_BtnScale*>(btn.Get())) {
    scaled->setClickIntervalEnable(true);
    scaled->setClickInterval(0.5f);
  }
}

// StartTimer(float) ends up here as well, so neither form starts a countdown.
void HintTool_Third::StartTimer() { LOG_ERROR("调错方法了吧，HintTool StartTimer 是禁用的"); }

void HintTool_Third::CloseTimer() { LOG_ERROR("调错方法了吧，HintTool CloseTimer 是禁用的"); }

void HintTool_Third::PlayTipAnimation() {
  engine::Button* b = btn.Get();
  if (!b) return;
  if (!m_seq_tip.is_active()) {
    engine::Transform* t = b->transform();
    // Read only when the sequence is built; a later change takes effect after KillTipAnimation.
    const float d = delayTime;
    struct Step {
      float at, angle, duration;
    } const steps[] = {{d, -15.f, 0.08f},        {d + 0.08f, 15.f, 0.08f}, {d + 0.16f, -10.f, 0.08f},
                       {d + 0.24f, 10.f, 0.12f}, {d + 0.36f, -5.f, 0.12f}, {d + 0.48f, 5.f, 0.16f},
                       {d + 0.64f, 0.f, 0.16f}};
    m_seq_tip = engine::TweenManager::sequence();
    engine::Handle<HintTool_Third> self(this);
    m_seq_tip.insert_callback(0.f, [self] {
      HintTool_Third* tool = self.Get();
      if (tool && tool->particle.Get()) tool->particle->Play();
    });
    for (const Step& s : steps)
      m_seq_tip.insert(s.at, engine::tweens::local_rotate(t, engine::Vector3{0.f, 0.f, s.angle}, s.duration)
                                 .set_ease(engine::Ease::InOutSine));
    // The swings end at d + 0.8, so this adds a 0.2 s rest to each of the three rounds.
    m_seq_tip.insert_callback(d + 1.f, [] {});
    // Without auto-kill the finished sequence stays available for restart.
    m_seq_tip.set_loops(3).set_auto_kill(false);
    m_seq_tip.play();
    return;
  }
  if (!m_seq_tip.is_playing()) m_seq_tip.restart();
}

void HintTool_Third::StopTipAnimation() {
  if (m_seq_tip.is_active()) m_seq_tip.pause();
  // Pausing can leave the button tilted, so it is set upright.
  if (engine::Button* b = btn.Get()) b->transform()->SetLocalEulerAngles({0.f, 0.f, 0.f});
}

void HintTool_Third::KillTipAnimation() {
  if (m_seq_tip.is_active()) m_seq_tip.kill();
  m_seq_tip = engine::Tween{};
}

// Zero or less shows "+" instead of a number.
void HintTool_Third::SetCount(int count) {
  m_hintCount = count;
  if (engine::Text* label = lb_hintCount.Get()) label->set_text(count <= 0 ? "+" : std::to_string(count));
}
