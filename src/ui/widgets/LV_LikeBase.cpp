/*
 * Shows and toggles the like state of one picture. Init loads the count and the user's own like
 * for a picture name; a click flips that flag, passes the change to DynamicDataHelper and plays
 * the pop. The click leaves the displayed count alone: new counts arrive through
 * onPicLikeCountChanged, which Show subscribes to and Hide or OnDestroy leaves. While the pop
 * runs, m_isTweener blocks further clicks.
 */
#include "ui/widgets/LV_LikeBase.h"

#include "content/catalogue/DataHelper.h"
#include "content/catalogue/DynamicDataHelper.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/tween/tween_shortcuts.h"
#include "framework/LVMETHODExt.h"
#include "framework/hubs/GameResponse.h"
#include "ui/widgets/LV_BigValueTool.h"

void LV_LikeBase::Awake() { BindButton(); }
void LV_LikeBase::Start() { BindButton(); }

// From a template the button is bound before the wake; code that sets it afterwards gets it bound at the start.
void LV_LikeBase::BindButton() {
  // Awake and Start both come here; without the flag a button bound on wake would get its listener
  // twice.
  if (m_isBtnBound) return;
  if (LV_BtnScale* b = btn.Get()) {
    m_isBtnBound = true;
    b->on_click.Add(this, &LV_LikeBase::__OnBtnClick);
    // Replaces whatever interval settings the button's template had.
    b->m_clickIntervalEnable = true;
    b->m_clickInterval = kClickInterval;
  }
}

void LV_LikeBase::OnDestroy() {
  // The event is static, so a subscription that Hide did not end has to be ended here.
  if (m_isRegisterEvent) GameResponse::Data::onPicLikeCountChanged.Remove(this, &LV_LikeBase::__OnPicLikeCountChanged);
  m_isRegisterEvent = false;
}

void LV_LikeBase::Init(const std::string& picName) {
  m_picName = picName;
  m_isTweener = false;
  const LikeData* data = DynamicDataHelper::GetPicLikeData(picName);
  SetCount(data ? data->likeCount : 0);
  m_isPraise = DataHelper::IsPicMyLike(picName);
  __SetIcon(m_isPraise);
}

void LV_LikeBase::SetCount(int count) {
  m_praiseCount = count;
  if (engine::Text* t = lb_count.Get()) t->set_text(LV_BigValueTool::ChangeBigValue_To_String(count));
}

void LV_LikeBase::Show() {
  sceneObject()->SetActive(true);
  // Repeated Show calls must not subscribe again, since Hide removes the listener once.
  if (m_isRegisterEvent) return;
  GameResponse::Data::onPicLikeCountChanged.Add(this, &LV_LikeBase::__OnPicLikeCountChanged);
  m_isRegisterEvent = true;
}

void LV_LikeBase::Hide() {
  sceneObject()->SetActive(false);
  if (!m_isRegisterEvent) return;
  GameResponse::Data::onPicLikeCountChanged.Remove(this, &LV_LikeBase::__OnPicLikeCountChanged);
  m_isRegisterEvent = false;
}

void LV_LikeBase::__OnBtnClick() {
  if (m_isTweener) return;
  if (m_isPraise) {
    DynamicDataHelper::UnAddLike(m_picName);
    m_isPraise = false;
  } else {
    DynamicDataHelper::AddLike(m_picName, likeType);
    m_isPraise = true;
  }
  __PlayTweener(m_isPraise);
  // Called after the flag has flipped, so a handler that reads isPraise() gets the new state,
  // though the icon may still show the old one.
  if (btnHandler) btnHandler();
  __OnAfterBtnClick();
}

void LV_LikeBase::__PlayTweener(bool praise) {
  if (m_isTweener) return;
  engine::Image* icon = img_icon.Get();
  if (!icon) {
    // With no icon there is nothing to animate, so the lock is not taken; the call still reaches a
    // subclass's own __SetIcon.
    __SetIcon(praise);
    return;
  }
  m_isTweener = true;
  engine::Transform* t = icon->transform();
  engine::Handle<LV_LikeBase> self(this);
  engine::Tween seq = engine::TweenManager::sequence();
  // The pop lasts 0.3 s: shrink to nothing by 0.1, swap the sprite while it has no size, grow to
  // 1.2 by 0.2, settle at 1.
  seq.insert(0.f, engine::tweens::scale(t, 0.f, 0.1f));
  seq.insert_callback(0.1f, [self, praise] {
    if (LV_LikeBase* l = self.Get()) l->__SetIcon(praise);
  });
  seq.insert(0.1f, engine::tweens::scale(t, 1.2f, 0.1f));
  seq.insert(0.2f, engine::tweens::scale(t, 1.f, 0.1f));
  seq.set_target(engine::tweens::TargetOf(t));
  seq.on_complete([self] {
    if (LV_LikeBase* l = self.Get()) l->m_isTweener = false;
  });
  // A pop that is killed must release the lock too, or clicks would stay blocked.
  seq.on_kill([self] {
    if (LV_LikeBase* l = self.Get()) l->m_isTweener = false;
  });
}

void LV_LikeBase::__SetIcon(bool praise) {
  engine::Image* icon = img_icon.Get();
  if (!icon) return;
  (void)LVMETHODExt::SetSprite(icon, praise ? kLikedSprite : kNotLikedSprite, kAtlas);
  icon->set_color(praise ? engine::Color{250 / 255.f, 134 / 255.f, 190 / 255.f, 1.f}
                         : engine::Color{80 / 255.f, 80 / 255.f, 80 / 255.f, 1.f});
}

void LV_LikeBase::__OnPicLikeCountChanged(std::shared_ptr<PicLikeCountChangedArgs> args) {
  // The event names the picture it concerns; counts for other pictures are dropped.
  if (!args || args->picNameID != m_picName) return;
  SetCount(args->likeCount);
}
