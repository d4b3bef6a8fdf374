#pragma once

#include "engine/canvas/canvas_group.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/selectable.h"
#include "engine/canvas/text.h"
#include "engine/core/handle.h"
#include "engine/fx/animator.h"
#include "engine/tween/tween.h"
#include "ui/LV_AWindow.h"
#include "ui/shared/DailyCoinWindow.h"

// The coin window: four pages (watch an ad, the daily double, the daily gift without video, the final "+amount"),
// one or two visible at a time. Coins are the player's ad tokens. A reward ends on the final page, which closes the
// window 1.5 s of game time later.
class Panel_DailyCoin : public LV_AWindow, public IDailyCoinWindow {
 public:
  static constexpr float kNoThanksDelay = 1.f;
  static constexpr float kNoThanksFade = 1.f;
  static constexpr float kAutoCloseSeconds = 1.5f;
  static constexpr float kPageInSeconds = 0.2f;
  static constexpr float kPageOutSeconds = 0.5f;

  engine::Handle<engine::RectTransform> m_ShopBackFreeCoinWindow;
  engine::Handle<engine::RectTransform> m_DailyDoubleFreeCoinWindow;
  engine::Handle<engine::RectTransform> m_DailyNotVideoFreeCoinsWindwo;
  engine::Handle<engine::RectTransform> m_FinalGetCoinWindow;
  engine::Handle<engine::Button> NoThanksBtn;
  engine::Handle<engine::Button> WatchAdBtn;
  engine::Handle<engine::CanvasGroup> m_noThanksGroup;
  engine::Handle<engine::Button> GetDoubleCoinBtn;
  engine::Handle<engine::Button> GetFreeCoinBtn;
  engine::Handle<engine::Button> CloseDoubleCoinBtn;
  engine::Handle<engine::Button> FreeCoinBtn;
  engine::Handle<engine::Button> CloseFreeCoinBtn;
  engine::Handle<engine::Text> m_coinText;
  engine::Handle<engine::Text> m_TopCoinText;
  engine::Handle<engine::Button> CloseFinalGetCoinBtn;
  engine::Handle<engine::Animator> m_coinAnimator;
  engine::Handle<engine::Animator> m_coinAnimator_game;
  engine::Handle<engine::SceneObject> m_awardBucket;
  engine::Handle<engine::SceneObject> m_awardHint;
  engine::Handle<engine::SceneObject> m_WelcomeText;
  // The two further reward objects of the template, which this window only hides.
  engine::Handle<engine::Animator> m_otherRewardAnimator;
  engine::Handle<engine::SceneObject> m_otherRewardTitle;
  bool m_needShowInterstitial = false;

  void ShowShopBackFreeCoinWindow() override;
  void ShowNormalCoinGet() override;
  void CheckWindowShow() override;
  void ShowDailyWindow() { CheckWindowShow(); }
  void ShowAll(bool show);
  void ShowAction(engine::RectTransform* target, bool show);
  static bool isWindwoShow(const engine::RectTransform* target);
  void onCoinChanged(int coin);
  void ShowNormalCoinAnimate();

  void OnClickWatchAdCoin();
  void OnClickNoThanks();
  void OnClickDoubleBtn();
  void OnClickCloseDoubleCoinBtn();
  void OnClickFreeBtn();
  void OnClickCloseClickFreeBtn() { OnClickFreeBtn(); }
  void OnClickCloseFinalGetCoinBtn();

 protected:
  void OnInitProperty(UIWindowProperty& property) override;
  void OnInit() override;
  void OnBeforeShow(const LV_WindowParamPtr& showData) override;
  void OnAfterHide(const LV_WindowParamPtr& hideData) override;
  void OnClickBgMask() override;
  void OnDestroyWindow() override;

 private:
  void Reward(engine::RectTransform* fromPage, int coins);
  void CancelPending();
  engine::Tween m_noThanksTween;
  engine::Tween m_closeTween;
  engine::Delegate<int>::Token m_coinToken = 0;
  bool m_coinSubscribed = false;
};
