/*
 * Builds a looping tween that drags two bars across a mark, and tears it down again. The tween is
 * made on the first show and reused while it stays active; hiding kills it and clears the field,
 * so the next show starts from a fresh one.
 */
#include "daily_story_events/activity_list/NewMarkShine.h"

#include "engine/tween/tween_shortcuts.h"

namespace {

void SetActive(engine::RectTransform* rt, bool active) {
  if (rt && rt->sceneObject()->ActiveSelf() != active) rt->sceneObject()->SetActive(active);
}

void PlaceX(engine::RectTransform* rt, float x) {
  if (!rt) return;
  engine::Vector3 p = rt->transform()->localPosition();
  p.x = x;
  rt->transform()->SetLocalPosition(p);
}

}  // namespace

void NewMarkShine::Show(engine::SceneObject* mark) {
  if (mark && !mark->ActiveSelf()) mark->SetActive(true);
  if (!sequence.is_active()) {
    // The callback keeps handles, not pointers, so each loop looks the bars up anew and skips one
    // that is gone.
    engine::Handle<engine::RectTransform> thinH = thin, thickH = thick;
    sequence = engine::TweenManager::sequence();
    sequence.append_interval(kWait);
    // Both bars come back to the left edge as each sweep begins.
    sequence.append_callback([thinH, thickH] {
      for (engine::RectTransform* bar : {thinH.Get(), thickH.Get()}) {
        SetActive(bar, true);
        PlaceX(bar, kStartX);
      }
    });
    // Inserted at set times so the two sweeps overlap: thick runs from 2.8 to 3.8 s, thin from
    // 2.85 to 3.85 s.
    if (engine::RectTransform* bar = thick.Get())
      sequence.insert(kWait, engine::tweens::local_move_x(bar->transform(), kThickEndX, kSweep));
    if (engine::RectTransform* bar = thin.Get())
      sequence.insert(kWait + kThinLag, engine::tweens::local_move_x(bar->transform(), kThinEndX, kSweep));
    sequence.set_loops(-1);
  }
  sequence.play();
}

void NewMarkShine::Hide(engine::SceneObject* mark) {
  if (mark && mark->ActiveSelf()) mark->SetActive(false);
  SetActive(thin.Get(), false);
  SetActive(thick.Get(), false);
  sequence.kill(false);
  sequence = engine::Tween{};
}
