/*
 * Runs the reward box as two tween sequences, an endless shake and a one-shot opening, with
 * m_opening marking which phase the window is in. InitAnimation puts the box back to its resting
 * look and StartLoopAnimation shakes it. A tap on the background image then ends the shake and
 * hands over to StartClickAnimation, which records the reward at once and plays the opening. When
 * that sequence completes, OnOpened hides the window and passes control back to LV_DailyPanel.
 * InitAnimation has to run before the box can be tapped a second time, because nothing else clears
 * m_opening.
 */
#include "daily_story_events/daily/Panel_dailyReward.h"

#include "daily_story_events/daily/LV_DailyPanel.h"
#include "engine/core/log.h"
#include "engine/core/quaternion.h"
#include "engine/core/scene_object.h"
#include "engine/tween/tween_shortcuts.h"
#include "framework/GlobalData.h"
#include "ui/UIManager.h"

namespace {

void SetAlpha(engine::Graphic* g, float alpha) {
  if (!g) return;
  engine::Color c = g->color();
  c.a = alpha;
  g->set_color(c);
}

}  // namespace

void Panel_dailyReward::OnInitProperty(UIWindowProperty& property) {
  property.windowType = UIWindowType::Popup;
  property.bgMaskMode = UIWindowBgMaskMode::None;
}

void Panel_dailyReward::OnInit() {
  engine::Image* bg = m_backGroundImage.Get();
  if (!bg) return;
  if (LV_UIEventListener* relay = LV_UIEventListener::Get(bg->sceneObject()))
    relay->onClick.Add(this, &Panel_dailyReward::OnImageClicked);
}

void Panel_dailyReward::OnDestroyWindow() {
  if (m_loopSequence.is_active()) m_loopSequence.kill();
  if (m_openSequence.is_active()) m_openSequence.kill();
}

void Panel_dailyReward::SetRewardObjSwitch(bool on) {
  if (engine::SceneObject* o = m_rewardObj.Get()) o->SetActive(on);
}

// Undoes what the opening leaves behind: a nearly clear background, a faded and shrunken box back,
// and a box moved away and scaled to zero.
void Panel_dailyReward::InitAnimation() {
  m_opening = false;
  SetAlpha(m_backGroundImage.Get(), 0.5f);
  if (engine::RectTransform* loop = m_boxLoopTrans.Get())
    loop->transform()->SetLocalRotation(engine::Quaternion::Identity());
  SetAlpha(m_boxWordText.Get(), 1);
  if (engine::RectTransform* move = m_boxMoveTrans.Get()) {
    move->set_anchored_position({0, 138});
    move->transform()->SetLocalScale({1, 1, 1});
  }
  if (engine::Image* boxBg = m_boxBackGroundImage.Get()) {
    SetAlpha(boxBg, 1);
    boxBg->transform()->SetLocalScale({1, 1, 1});
  }
}

void Panel_dailyReward::StartLoopAnimation() {
  // A loop already running is ended first, so two never fight over the box.
  if (m_loopSequence.is_active()) m_loopSequence.kill();
  engine::RectTransform* loop = m_boxLoopTrans.Get();
  if (!loop) return;
  engine::Transform* t = loop->transform();
  t->SetLocalRotation(engine::Quaternion::Identity());
  m_loopSequence = engine::TweenManager::sequence();
  // The swings shrink from 12 to 4 degrees and end upright, so the pause holds a straight box. One
  // cycle is 7 x 0.08 + 1.12 = 1.68 s.
  for (float angle : {-12.f, 12.f, -8.f, 8.f, -4.f, 4.f, 0.f})
    m_loopSequence.append(engine::tweens::local_rotate(t, {0, 0, angle}, kShakeStep));
  m_loopSequence.append_interval(kShakeRest);
  m_loopSequence.set_loops(-1);
  // A kill can land in mid-swing, so the box is set upright then. The handle covers a kill that
  // comes after the box object has gone.
  engine::Handle<engine::RectTransform> h(loop);
  m_loopSequence.on_kill([h] {
    if (engine::RectTransform* rt = h.Get()) rt->transform()->SetLocalRotation(engine::Quaternion::Identity());
  });
}

void Panel_dailyReward::OnImageClicked(engine::SceneObject&, LV_UIEventListener::Event&) {
  if (!m_clickSwitch || m_opening) return;
  if (m_loopSequence.is_active()) m_loopSequence.kill();
  StartClickAnimation();
}

// The clock is read once, so the collect time and the next day's start come from the same moment:
// a tap at 15:30 on the 3rd sets tomorrow to the 4th at 00:00. Without a source nothing is stored,
// yet OnAnimationStep0 is still raised if the tab exists.
void Panel_dailyReward::RecordReward() {
  LV_DailyPanel* tab = LV_DailyPanel::instance();
  IDailySource* source = tab ? tab->Source() : nullptr;
  if (!source) {
    LOG_WARNING("Panel_dailyReward: no daily source; the reward is not recorded");
  } else {
    const engine::DateTime now = source->NowTime();
    GlobalData::setLastCollectRewardTime(now);
    source->SetHaveGotReward(true);
    source->SetTomorrowTime(now.Date().AddDays(1));
  }
  if (tab && tab->OnAnimationStep0.HasHandlers()) tab->OnAnimationStep0.Raise();
}

void Panel_dailyReward::StartClickAnimation() {
  m_opening = true;
  if (LV_DailyPanel* tab = LV_DailyPanel::instance()) tab->JudgeRefreshIfNeed();
  if (m_openSequence.is_active()) m_openSequence.kill();
  m_openSequence = engine::TweenManager::sequence();
  if (engine::Image* bg = m_backGroundImage.Get()) m_openSequence.insert(0, engine::tweens::fade(bg, 0.01f, 0.2f));
  if (engine::Image* boxBg = m_boxBackGroundImage.Get()) {
    m_openSequence.insert(0, engine::tweens::fade(boxBg, 0, 0.08f));
    m_openSequence.insert(0, engine::tweens::scale(boxBg->transform(), 0.f, 0.2f));
  }
  if (engine::RectTransform* move = m_boxMoveTrans.Get()) {
    m_openSequence.insert(0, engine::tweens::scale(move->transform(), 1.2f, 0.16f));
    engine::Vector3 target{0, 0, 0};
    if (LV_DailyPanel* tab = LV_DailyPanel::instance()) target = tab->GetRewardTargetWorldPosition();
    // The tab gives a world position, while anchor_pos works in local coordinates, so the point is
    // converted into the reward object's space first.
    if (engine::SceneObject* reward = m_rewardObj.Get()) target = reward->transform()->InverseTransformPoint(target);
    // Move and shrink start when the 0.16 s swell to 1.2 ends and last 0.12 s, which gives the
    // 0.28 s of kOpenSeconds. Starting earlier would set two scale tweens on one transform.
    m_openSequence.insert(0.16f, engine::tweens::anchor_pos(move, {target.x, target.y}, 0.12f));
    m_openSequence.insert(0.16f, engine::tweens::scale(move->transform(), 0.f, 0.12f));
  }
  // The reward counts from the opening's first moment, on the source's clock.
  RecordReward();
  engine::Handle<Panel_dailyReward> self(this);
  m_openSequence.on_complete([self] {
    if (Panel_dailyReward* w = self.Get()) w->OnOpened();
  });
}

void Panel_dailyReward::OnOpened() {
  if (UIManager* mgr = UIManager::InstanceNotAutoCreate()) mgr->HideWindow(this, true, nullptr);
  if (LV_DailyPanel* tab = LV_DailyPanel::instance()) tab->OnRewardAnimationEnd();
}
