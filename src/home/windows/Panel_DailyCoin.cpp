#include "home/windows/Panel_DailyCoin.h"

#include <string>

#include "ads_analytics/EventMgr.h"
#include "ads_analytics/LV_AdMgr.h"
#include "content/agents/LV_PlayerConfigAgent.h"
#include "content/agents/LoadedPlayerSave.h"
#include "content/catalogue/DataHelper.h"
#include "engine/core/scene_object.h"
#include "engine/tween/tween_shortcuts.h"
#include "framework/StaticConfig.h"
#include "framework/hubs/GameResponse.h"
#include "ui/shared/NoticeHelper.h"

namespace {

void Bind(const engine::Handle<engine::Button>& button, Panel_DailyCoin* window, void (Panel_DailyCoin::*handler)()) {
  engine::Button* b = button.Get();
  if (!b) return;
  engine::Handle<Panel_DailyCoin> self(window);
  b->on_click.Add([self, handler] {
    Panel_DailyCoin* w = self.Get();
    if (w && !w->IsLock() && w->IsShown()) (w->*handler)();
  });
}

void SetActive(const engine::Handle<engine::SceneObject>& o, bool active) {
  if (engine::SceneObject* go = o.Get()) go->SetActive(active);
}

template <class C>
void SetActiveOf(const engine::Handle<C>& c, bool active) {
  if (C* comp = c.Get()) comp->sceneObject()->SetActive(active);
}

}  // namespace

void Panel_DailyCoin::OnInitProperty(UIWindowProperty& property) {
  property.windowType = UIWindowType::Popup;
  property.bgMaskMode = UIWindowBgMaskMode::Black;
  property.bgMaskAlpha = 0.8f;
}

void Panel_DailyCoin::OnInit() {
  Bind(WatchAdBtn, this, &Panel_DailyCoin::OnClickWatchAdCoin);
  Bind(NoThanksBtn, this, &Panel_DailyCoin::OnClickNoThanks);
  Bind(GetDoubleCoinBtn, this, &Panel_DailyCoin::OnClickDoubleBtn);
  Bind(CloseDoubleCoinBtn, this, &Panel_DailyCoin::OnClickCloseDoubleCoinBtn);
  Bind(GetFreeCoinBtn, this, &Panel_DailyCoin::OnClickCloseDoubleCoinBtn);
  Bind(FreeCoinBtn, this, &Panel_DailyCoin::OnClickFreeBtn);
  Bind(CloseFreeCoinBtn, this, &Panel_DailyCoin::OnClickCloseClickFreeBtn);
  Bind(CloseFinalGetCoinBtn, this, &Panel_DailyCoin::OnClickCloseFinalGetCoinBtn);
  ShowAll(false);
  engine::Handle<Panel_DailyCoin> self(this);
  m_coinToken = GameResponse::Data::onAdTokenChanged.Add([self](int coin) {
    if (Panel_DailyCoin* w = self.Get()) w->onCoinChanged(coin);
  });
  m_coinSubscribed = true;
  onCoinChanged(DataHelper::GetAdToken());
  // The notch test that would move the pages 44 units down answers false here.
}

void Panel_DailyCoin::OnDestroyWindow() {
  CancelPending();
  if (m_coinSubscribed) GameResponse::Data::onAdTokenChanged.Remove(m_coinToken);
  m_coinSubscribed = false;
}

void Panel_DailyCoin::CancelPending() {
  if (m_noThanksTween.is_active()) m_noThanksTween.kill();
  if (m_closeTween.is_active()) m_closeTween.kill();
  m_noThanksTween = {};
  m_closeTween = {};
}

void Panel_DailyCoin::OnBeforeShow(const LV_WindowParamPtr&) {
  // A close still pending from the last show would hide this one.
  CancelPending();
  if (engine::CanvasGroup* g = m_noThanksGroup.Get()) g->alpha = 0;
  if (engine::Button* b = NoThanksBtn.Get()) b->set_interactable(false);
  m_needShowInterstitial = false;
  SetActiveOf(m_coinAnimator, false);
  SetActiveOf(m_coinAnimator_game, false);
  SetActiveOf(m_otherRewardAnimator, false);
  onCoinChanged(DataHelper::GetAdToken());
}

void Panel_DailyCoin::OnAfterHide(const LV_WindowParamPtr&) {
  CancelPending();
  if (engine::CanvasGroup* g = m_noThanksGroup.Get()) g->alpha = 0;
  ShowAll(false);
}

void Panel_DailyCoin::ShowShopBackFreeCoinWindow() {
  ShowAction(m_ShopBackFreeCoinWindow.Get(), true);
  engine::CanvasGroup* group = m_noThanksGroup.Get();
  if (!group) return;
  engine::Handle<Panel_DailyCoin> self(this);
  if (m_noThanksTween.is_active()) m_noThanksTween.kill();
  m_noThanksTween = engine::tweens::fade(group, 1.f, kNoThanksFade).set_delay(kNoThanksDelay).on_complete([self] {
    Panel_DailyCoin* w = self.Get();
    if (engine::Button* b = w ? w->NoThanksBtn.Get() : nullptr) b->set_interactable(true);
  });
}

void Panel_DailyCoin::ShowNormalCoinGet() {
  if (engine::Text* t = m_coinText.Get()) t->set_text("+" + std::to_string(StaticConfig::WatchAdCoinGiftLimitTime));
  ShowAction(m_FinalGetCoinWindow.Get(), true);
  ShowNormalCoinAnimate();
}

void Panel_DailyCoin::CheckWindowShow() {
  EventMgr::SendVideoTrigger("dailyCoin", 6);
  ShowAction(m_DailyDoubleFreeCoinWindow.Get(), true);
}

void Panel_DailyCoin::ShowAll(bool show) {
  for (const auto* page : {&m_ShopBackFreeCoinWindow, &m_DailyDoubleFreeCoinWindow, &m_DailyNotVideoFreeCoinsWindwo,
                           &m_FinalGetCoinWindow}) {
    engine::RectTransform* rt = page->Get();
    if (!rt) continue;
    engine::tweens::kill(rt->transform());
    rt->transform()->SetLocalScale(show ? engine::Vector3{1, 1, 1} : engine::Vector3{0, 0, 0});
    rt->sceneObject()->SetActive(show);
  }
}

void Panel_DailyCoin::ShowAction(engine::RectTransform* target, bool show) {
  if (!target) return;
  engine::tweens::kill(target->transform());
  if (show) {
    target->sceneObject()->SetActive(true);
    engine::tweens::scale(target->transform(), engine::Vector3{1, 1, 1}, kPageInSeconds);
  } else {
    engine::Handle<engine::RectTransform> page(target);
    engine::tweens::scale(target->transform(), engine::Vector3{0, 0, 0}, kPageOutSeconds).on_complete([page] {
      if (engine::RectTransform* rt = page.Get()) rt->sceneObject()->SetActive(false);
    });
  }
}

bool Panel_DailyCoin::isWindwoShow(const engine::RectTransform* target) {
  if (!target) return false;
  const engine::Vector3 s = target->transform()->localScale();
  return s.x * s.x + s.y * s.y + s.z * s.z >= 1e-10f;
}

void Panel_DailyCoin::onCoinChanged(int coin) {
  if (engine::Text* t = m_TopCoinText.Get()) t->set_text(std::to_string(coin));
}

void Panel_DailyCoin::ShowNormalCoinAnimate() {
  SetActive(m_WelcomeText, true);
  SetActive(m_otherRewardTitle, false);
  SetActive(m_awardBucket, false);
  SetActive(m_awardHint, false);
  if (engine::Animator* a = m_coinAnimator.Get()) {
    a->sceneObject()->SetActive(true);
    a->Play("coin_amin_VIP");
  }
  SetActiveOf(m_otherRewardAnimator, false);
  if (m_closeTween.is_active()) m_closeTween.kill();
  engine::Handle<Panel_DailyCoin> self(this);
  m_closeTween = engine::TweenManager::delayed_call(kAutoCloseSeconds, [self] {
    if (Panel_DailyCoin* w = self.Get()) w->OnClickCloseFinalGetCoinBtn();
  });
}

void Panel_DailyCoin::Reward(engine::RectTransform* fromPage, int coins) {
  if (LV_PlayerConfigAgent* player = LoadedPlayerSaveToChange("the coin window's reward"))
    player->AdToken(player->AdToken() + coins);
  if (engine::Text* t = m_coinText.Get()) t->set_text("+" + std::to_string(coins));
  ShowAction(m_FinalGetCoinWindow.Get(), true);
  ShowAction(fromPage, false);
  ShowNormalCoinAnimate();
}

void Panel_DailyCoin::OnClickWatchAdCoin() {
  EventMgr::SendUserClickVideoAd(7);
  if (!LV_AdMgr::CanWatchVideoAD()) {
    NoticeHelper::ShowAdNotReady();
    EventMgr::SendUserClickVideoFail(7);
    return;
  }
  EventMgr::SendVideoImp("ShopBackFreeCoin", 7);
  engine::Handle<Panel_DailyCoin> self(this);
  LV_AdMgr::WatchVideoAD([self](bool success) {
    Panel_DailyCoin* w = self.Get();
    if (!w || !success) return;
    EventMgr::SendVideoReward("ShopBackFreeCoin", 7);
    w->Reward(w->m_ShopBackFreeCoinWindow.Get(), StaticConfig::WatchAdCoinGift);
  });
}

void Panel_DailyCoin::OnClickNoThanks() { Hide(); }

void Panel_DailyCoin::OnClickDoubleBtn() {
  EventMgr::SendUserClickVideoAd(6);
  if (!LV_AdMgr::CanWatchVideoAD()) {
    EventMgr::SendVideoNotReady("dailyCoin", 6);
    EventMgr::SendUserClickVideoFail(6);
    NoticeHelper::ShowAdNotReady();
    return;
  }
  EventMgr::SendVideoImp("DailyDoubleFreeCoin", 6);
  engine::Handle<Panel_DailyCoin> self(this);
  LV_AdMgr::WatchVideoAD([self](bool success) {
    Panel_DailyCoin* w = self.Get();
    if (!w || !success) return;
    EventMgr::SendVideoReward("DailyDoubleFreeCoin", 6);
    w->Reward(w->m_DailyDoubleFreeCoinWindow.Get(), 3 * StaticConfig::DailyCoinGift);
  });
}

void Panel_DailyCoin::OnClickCloseDoubleCoinBtn() {
  m_needShowInterstitial = true;
  Reward(m_DailyDoubleFreeCoinWindow.Get(), StaticConfig::DailyCoinGift);
}

void Panel_DailyCoin::OnClickFreeBtn() { Reward(m_DailyNotVideoFreeCoinsWindwo.Get(), StaticConfig::DailyCoinGift); }

void Panel_DailyCoin::OnClickCloseFinalGetCoinBtn() {
  // A manual close ends the pending automatic one, so the window is not hidden twice nor the interstitial offered
  // twice.
  if (m_closeTween.is_active()) m_closeTween.kill();
  m_closeTween = {};
  Hide();
  if (!m_needShowInterstitial) return;
  m_needShowInterstitial = false;
  EventMgr::SendInsertTrigger("finalCoin", 4);
  EventMgr::SendUserTriggerInsertAd(4);
  if (LV_AdMgr::CanShowInterstitialAD()) {
    EventMgr::SendInsertImp("finalCoin", 4);
    LV_AdMgr::ShowInterstitialAD(nullptr);
  } else {
    EventMgr::SendInsertNotReady("finalCoin", 4);
    EventMgr::SendUserTriggerInsertFail(4);
  }
}

void Panel_DailyCoin::OnClickBgMask() {
  if (!isWindwoShow(m_FinalGetCoinWindow.Get()) && !isWindwoShow(m_ShopBackFreeCoinWindow.Get())) return;
  ShowAll(false);
  OnClickCloseFinalGetCoinBtn();
}
