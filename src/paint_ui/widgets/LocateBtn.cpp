/*
 * Follows the paint hub's show-or-hide event between Start and OnDestroy, and turns accepted
 * clicks into UIAction::onClickResetEvent.
 */
#include "paint_ui/widgets/LocateBtn.h"

#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "framework/hubs/GameResponse.h"
#include "framework/hubs/UIAction.h"

void LocateBtn::Start() {
  if (engine::Button* button = locateBtn.Get()) {
    // The callback keeps a handle rather than a bare pointer and tests it on each click, since the
    // button may outlive this component.
    engine::Handle<LocateBtn> self(this);
    button->on_click.Add([self] {
      if (LocateBtn* b = self.Get()) b->OnClickLocateBtn();
    });
  }
  GameResponse::Paint::onNeedShowOrHideResetViewButton.Add(this, &LocateBtn::OnNeedShowOrHideResetViewButton);
  m_isSubscribed = true;
  sceneObject()->SetActive(false);
}

void LocateBtn::OnDestroy() {
  if (m_isSubscribed)
    GameResponse::Paint::onNeedShowOrHideResetViewButton.Remove(this, &LocateBtn::OnNeedShowOrHideResetViewButton);
  m_isSubscribed = false;
}

void LocateBtn::OnNeedShowOrHideResetViewButton(NeedShowOrHideResetViewButtonArgs args) {
  if (args.isShow) ShowLocateBtn();
  else HideLocateBtn();
}

void LocateBtn::ShowLocateBtn() {
  if (engine::Button* button = locateBtn.Get()) button->sceneObject()->SetActive(true);
}

void LocateBtn::HideLocateBtn() {
  if (engine::Button* button = locateBtn.Get()) button->sceneObject()->SetActive(false);
}

void LocateBtn::OnClickLocateBtn() {
  const double now = engine::Time::Game();
  // A refused click leaves clickLocateTime alone, so the wait runs from the last accepted one:
  // after a click at 10.0, one at 11.4 is dropped and one at 11.5 passes.
  if (now - clickLocateTime < kClickGuardSeconds) return;
  clickLocateTime = now;
  RaiseEvent(UIAction::onClickResetEvent);
}
