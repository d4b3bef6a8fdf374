/*
 * Passes the card area's press, release and drag on to the reward window, looked up through its
 * handle each time; without a window they are dropped.
 */
#include "daily_story_events/rewards/RewardCardArea.h"

#include "daily_story_events/rewards/Panel_ActivityReward.h"

void RewardCardArea::on_pointer_down(engine::PointerEventData& e) {
  if (Panel_ActivityReward* w = window.Get()) w->OnTouchBegin(e);
}

void RewardCardArea::on_pointer_up(engine::PointerEventData& e) {
  if (Panel_ActivityReward* w = window.Get()) w->OnTouchEnd(e);
}

void RewardCardArea::on_drag(engine::PointerEventData& e) {
  if (Panel_ActivityReward* w = window.Get()) w->OnTouchDrag(e);
}
