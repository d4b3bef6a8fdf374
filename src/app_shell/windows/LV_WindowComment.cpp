/*
 * Runs the rating popup from the first star tap to the store page or the mail offer. OnInit
 * collects the stars and wires their taps; each show clears the count and hides the rate button. A
 * star tap sets the count, repaints the row and, the first time, fades the rate button in.
 * Pressing that button stores the count and compares it with the number of stars to choose the way
 * out.
 */
#include "app_shell/windows/LV_WindowComment.h"

#include "engine/core/type_registry.h"
#include "ui/UIWindowClassRegistry.h"
#include <algorithm>
#include <utility>

#include "ads_analytics/EventMgr.h"
#include "app_shell/GameHelper.h"
#include "app_shell/MainListener_DZ.h"
#include "engine/canvas/canvas_group.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "framework/SpTools.h"
#include "ui/LV_TweenTool.h"
#include "ui/UIManager.h"

namespace {

constexpr const char* kAtlas = "ui_main";

// Gives null for a missing button or one without a CanvasGroup; the button then simply appears
// with no visible fade.
engine::CanvasGroup* FadeGroupOf(engine::Button* button) {
  return button ? button->sceneObject()->GetComponent<engine::CanvasGroup>() : nullptr;
}

}  // namespace

void LV_WindowComment::OnInitProperty(UIWindowProperty& property) {
  property.windowType = UIWindowType::Popup2;
  property.bgMaskMode = UIWindowBgMaskMode::Black;
}

void LV_WindowComment::OnInit() { __InitStarItem(); }

void LV_WindowComment::__InitStarItem() {
  // Starting from an empty list keeps a repeated init from counting the stars twice, which would
  // put the full rating out of reach.
  _starItems.clear();
  engine::RectTransform* group = starGroup.Get();
  if (!group) return;
  // The stars keep a handle and not a raw pointer, so a tap that arrives after the window is
  // destroyed does nothing.
  engine::Handle<LV_WindowComment> self(this);
  int i = 0;
  for (StarItem* item : group->sceneObject()->GetComponentsInChildren<StarItem>(true)) {
    // Ids start at 1 and suffixes at 0: the third star has id 3 and suffix 2. The id doubles as
    // the rating its tap gives.
    item->SetId(i + 1);
    item->SetSuffix(i);
    item->BtnHandler = [self](StarItem* star) {
      if (LV_WindowComment* w = self.Get()) w->__OnStarItemBtnClick(star);
    };
    _starItems.emplace_back(item);
    ++i;
  }
}

void LV_WindowComment::OnBeforeShow(const LV_WindowParamPtr&) {
  __SetStarCount(0);
  // Hidden until a star is tapped, so a normal rating holds at least one star.
  if (engine::Button* rate = rateBtn.Get()) rate->sceneObject()->SetActive(false);
}

void LV_WindowComment::__SetStarCount(int n) {
  _starCount = n;
  const engine::SpritePtr lit = SpTools::GetSprite(sprite_star, kAtlas);
  const engine::SpritePtr empty = SpTools::GetSprite(sprite_emptyStar, kAtlas);
  for (size_t i = 0; i < _starItems.size(); ++i) {
    StarItem* item = _starItems[i].Get();
    engine::Image* image = item ? item->StarImage() : nullptr;
    // With n = 3 the indexes 0, 1 and 2 are lit and the rest are empty.
    if (image) image->set_sprite(static_cast<int>(i) < n ? lit : empty);
  }
}

void LV_WindowComment::__OnStarItemBtnClick(StarItem* item) {
  if (!item || IsLock()) return;
  __SetStarCount(item->Id());
  engine::Button* rate = rateBtn.Get();
  // Once the button is visible, further taps only change the count and do not restart the fade.
  if (!rate || rate->sceneObject()->ActiveSelf()) return;
  // Made transparent before it is activated, so it does not flash at full opacity before the first
  // fade step.
  if (engine::CanvasGroup* group = FadeGroupOf(rate)) group->alpha = 0.f;
  rate->sceneObject()->SetActive(true);
  if (m_fade) StopRoutine(m_fade);
  m_fade = StartRoutine(FadeInRateBtn());
}

engine::Routine LV_WindowComment::FadeInRateBtn() {
  float elapsed = 0.f;
  while (elapsed < kRateBtnFadeSeconds) {
    co_yield engine::NextFrame{};
    // Unscaled time keeps the fade going while the game's time scale is 0. After 0.25 s of the 0.5
    // s the alpha is 0.5.
    elapsed += static_cast<float>(engine::Time::UnscaledDelta());
    if (engine::CanvasGroup* group = FadeGroupOf(rateBtn.Get()))
      group->alpha = std::min(1.f, elapsed / kRateBtnFadeSeconds);
  }
  // Clears the handle so that a later tap does not try to stop a finished routine.
  m_fade = {};
}

void LV_WindowComment::__OnRateBtnClick() {
  // Stored before the branch, so both outcomes keep the count.
  MainListener_DZ::SaveComment(_starCount);
  // With five stars, a count of 4 leads to the mail offer and 5 to the store page.
  if (_starCount < starItemCount()) {
    Hide();
    if (UIManager* mgr = UIManager::InstanceNotAutoCreate()) mgr->ShowWindow("LV_WindowCommentTip");
    return;
  }
  GameHelper::GotoComment();
  EventMgr::SendStandard_Rated();
  Hide();
}

void LV_WindowComment::OnClickButton(engine::SceneObject* button) {
  if (!button) return;
  engine::Button* rate = rateBtn.Get();
  engine::Button* close = closeBtn.Get();
  if (rate && button == rate->sceneObject()) __OnRateBtnClick();
  else if (close && button == close->sceneObject()) __OnCloseBtnClick();
}

void LV_WindowComment::EnterAnimation(const LV_WindowParamPtr&, std::function<void()> onComplete) {
  engine::RectTransform* body = bg.Get();
  // The tween gets a null transform when the body is not bound, and takes over onComplete in
  // either case.
  LV_TweenTool::PopupOpen2(body ? body->transform() : nullptr, BgMaskImage(), std::move(onComplete));
}

void LV_WindowComment::ExitAnimation(const LV_WindowParamPtr&, std::function<void()> onComplete) {
  engine::RectTransform* body = bg.Get();
  LV_TweenTool::PopupClose2(body ? body->transform() : nullptr, BgMaskImage(), std::move(onComplete));
}

void LV_WindowComment::RegisterWindowClass() {
  // The type is registered once, however often this runs; the window class call below is made
  // every time.
  if (!engine::TypeRegistry::Find("LV_WindowComment"))
    engine::TypeRegistry::Register<LV_WindowComment>("LV_WindowComment")
        .Field("bg", &LV_WindowComment::bg)
        .Field("starGroup", &LV_WindowComment::starGroup)
        .Field("rateBtn", &LV_WindowComment::rateBtn)
        .Field("closeBtn", &LV_WindowComment::closeBtn)
        .Field("sprite_star", &LV_WindowComment::sprite_star)
        .Field("sprite_emptyStar", &LV_WindowComment::sprite_emptyStar);
  UIWindowClassRegistry::Register<LV_WindowComment>("LV_WindowComment");
}
