/*
 * Shows either a like label or the like count and animates the change between them. Init picks the
 * text from the praise state; __PlayTweener shrinks the visible one, sets the icon at the halfway
 * point and then grows the count. A tweening flag turns away further animations until the sequence
 * completes or is killed.
 */
#include "paint_ui/detail/LikeRoot_Detail.h"

#include "engine/canvas/image.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/tween/tween_shortcuts.h"
#include "framework/LVMETHODExt.h"

namespace {

void SetShown(engine::Text* text, bool shown) {
  if (text) text->sceneObject()->SetActive(shown);
}

}  // namespace

void LikeRoot_Detail::Init(const std::string& picName) {
  LV_LikeBase::Init(picName);
  m_isUnClickLike = !isPraise();
  SetShown(lb_like.Get(), m_isUnClickLike);
  SetShown(lb_count.Get(), !m_isUnClickLike);
  // An animation cut short can leave a text partly shrunk, so the one now shown is put back to
  // full size.
  if (m_isUnClickLike && lb_like.Get()) lb_like->transform()->SetLocalScale({1, 1, 1});
  if (!m_isUnClickLike && lb_count.Get()) lb_count->transform()->SetLocalScale({1, 1, 1});
}

void LikeRoot_Detail::__PlayTweener(bool praise) {
  if (isTweener()) return;
  engine::Text* shown = m_isUnClickLike ? lb_like.Get() : lb_count.Get();
  engine::Text* count = lb_count.Get();
  // With either text missing there is nothing to animate, so the end state is set at once and the
  // tweening flag is left alone.
  if (!shown || !count) {
    SetShown(lb_like.Get(), false);
    SetShown(count, true);
    __SetIcon(praise);
    return;
  }
  SetTweening(true);
  // Copied so that the halfway callback follows the case the animation began with, even if Init
  // changes the member meanwhile.
  const bool firstLike = m_isUnClickLike;
  engine::Handle<LikeRoot_Detail> self(this);
  engine::Tween seq = engine::TweenManager::sequence();
  seq.insert(0.f, engine::tweens::scale(shown->transform(), 0.f, kStepTime).on_complete([self, praise, firstLike] {
    LikeRoot_Detail* like = self.Get();
    if (!like) return;
    if (firstLike) {
      SetShown(like->lb_like.Get(), false);
      if (engine::Text* c = like->lb_count.Get()) {
        c->sceneObject()->SetActive(true);
        // The count starts from zero so that the second tween grows it from nothing. When the
        // count was the text shown, the first tween has already shrunk it to zero.
        c->transform()->SetLocalScale({0, 0, 0});
      }
    }
    like->__SetIcon(praise);
  }));
  seq.insert(kStepTime, engine::tweens::scale(count->transform(), 1.f, kStepTime));
  seq.on_complete([self] {
    if (LikeRoot_Detail* like = self.Get()) like->SetTweening(false);
  });
  // A killed sequence may never complete; without this the flag would stay set and the check at
  // the top would refuse later animations.
  seq.on_kill([self] {
    if (LikeRoot_Detail* like = self.Get()) like->SetTweening(false);
  });
}

void LikeRoot_Detail::__SetIcon(bool praise) {
  if (engine::Image* icon = img_icon.Get())
    (void)LVMETHODExt::SetSprite(icon, praise ? kPraisedSprite : kNoPraisedSprite, kAtlas);
}
