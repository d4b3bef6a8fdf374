/*
 * Shows a full-screen image that can hide itself after a delay. The static Show puts the duration
 * into a parameter bag, and OnAfterShow reads it back and schedules the hide. Each scheduled hide
 * carries a ticket, and clearing or replacing m_ScheduledHide is what cancels it, since the
 * delayed action itself still runs.
 */
#include "ui/LVWindow_TopMask.h"

#include <memory>

#include "engine/canvas/image.h"
#include "engine/core/log.h"
#include "engine/core/type_registry.h"
#include "engine/tween/tween_shortcuts.h"
#include "framework/CoroutineCtr.h"
#include "ui/UIManager.h"
#include "ui/UIWindowClassRegistry.h"

void LVWindow_TopMask::RegisterWindowClass() {
  if (!engine::TypeRegistry::Find("LVWindow_TopMask"))
    engine::TypeRegistry::Register<LVWindow_TopMask>("LVWindow_TopMask").Field("img_bg", &LVWindow_TopMask::img_bg);
  UIWindowClassRegistry::Register<LVWindow_TopMask>("LVWindow_TopMask");
}

void LVWindow_TopMask::Show(bool showAnimate, float duration) {
  UIManager* mgr = UIManager::Instance();
  // While the mask is up, a second call changes nothing, not even the remaining time.
  if (!mgr || mgr->IsWindowShown<LVWindow_TopMask>()) return;
  auto bag = std::make_shared<LV_WindowParam>();
  bag->Set(LV_WindowParam::KeyDuration, duration);
  mgr->ShowWindow<LVWindow_TopMask>(showAnimate, bag);
}

void LVWindow_TopMask::OnInitProperty(UIWindowProperty& property) {
  property.windowType = UIWindowType::Top3;
  property.bgMaskMode = UIWindowBgMaskMode::None;
}

void LVWindow_TopMask::SetAlpha(float alpha) {
  if (engine::Image* img = img_bg.Get()) {
    engine::Color c = img->color();
    c.a = alpha;
    img->set_color(c);
  }
}

void LVWindow_TopMask::EnterAnimation(const LV_WindowParamPtr&, std::function<void()> onComplete) {
  engine::Image* img = img_bg.Get();
  if (!img) {
    // With no image there is no tween to report the end, so completion is signalled at once.
    onComplete();
    return;
  }
  SetAlpha(0);
  engine::tweens::fade(img, 1.f, kFadeTime).on_complete(std::move(onComplete));
}

void LVWindow_TopMask::ExitAnimation(const LV_WindowParamPtr&, std::function<void()> onComplete) {
  engine::Image* img = img_bg.Get();
  if (!img) {
    onComplete();
    return;
  }
  engine::tweens::fade(img, 0.f, kFadeTime).on_complete(std::move(onComplete));
}

void LVWindow_TopMask::OnBeforeShow(const LV_WindowParamPtr&) { CancelScheduledHide(); }

void LVWindow_TopMask::OnAfterShow(const LV_WindowParamPtr& showData) {
  // Full opacity is set here too, so it does not depend on a fade having run.
  SetAlpha(1);
  if (!showData || !showData->ContainsKey(LV_WindowParam::KeyDuration)) return;
  float duration = 0;
  if (const float* f = showData->Get<float>(LV_WindowParam::KeyDuration)) {
    duration = *f;
  } else if (const int* i = showData->Get<int>(LV_WindowParam::KeyDuration)) {
    duration = static_cast<float>(*i);  // the developer flag's whole seconds
  } else {
    LOG_WARNING("LVWindow_TopMask: \"duration\" is not a number of seconds; the mask stays until it is hidden");
    return;
  }
  // Tickets start at 1, leaving 0 free to mean that no hide is scheduled.
  const std::uint64_t ticket = ++m_LastTicket;
  m_ScheduledHide = ticket;
  // The action may outlive the window, so it holds a handle and checks it instead of capturing
  // this.
  engine::Handle<LVWindow_TopMask> self(this);
  CoroutineCtr::DelayDoAction(duration, true, [self, ticket] {
    LVWindow_TopMask* mask = self.Get();
    // If ticket 1 was cancelled and a later show took ticket 2, the first action finds 2 here and
    // leaves the mask alone.
    if (!mask || mask->m_ScheduledHide != ticket) return;
    mask->m_ScheduledHide = 0;
    mask->Hide();
  });
}

void LVWindow_TopMask::OnBeforeHide(const LV_WindowParamPtr&) { CancelScheduledHide(); }

// Undoes the alpha 0 that the exit fade leaves on the image.
void LVWindow_TopMask::OnAfterHide(const LV_WindowParamPtr&) { SetAlpha(1); }
