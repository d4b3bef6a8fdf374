/*
 * Drives a button with two kinds of motion: a one-shot scale pop held in m_pop and a repeating
 * wobble held in m_seq. Init wires the tap and may put a downloaded icon in place of the button's
 * image. Show and Hide stop a pop in flight before starting their own; the wobble starts once a
 * Show has finished and stops at the next Hide. Callbacks hold a Handle rather than a bare
 * pointer, since the panel may be gone when they run.
 */
#include "home/gallery/banners/PromotionBtnPanel.h"

#include "ads_analytics/EventMgr.h"
#include "content/agents/LV_PlayerConfigAgent.h"
#include "content/agents/LoadedPlayerSave.h"
#include "engine/canvas/image.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/tween/tween_shortcuts.h"
#include "home/gallery/banners/PromotionLinks.h"
#include "storage/LV_PicExtension.h"

// The swing ends at 1.55 + 0.15 = 1.7 s. The zero-length step at 4 s only stretches the sequence
// to kWobblePeriod, leaving a rest of 2.3 s before the loop restarts.
const PromotionBtnPanel::WobbleStep PromotionBtnPanel::kWobble[7] = {
    {0.f, 0.f, 0.5f, engine::Ease::OutQuad},   {0.5f, -9.f, 0.3f, engine::Ease::OutQuad},
    {0.8f, 4.f, 0.3f, engine::Ease::InQuart},  {1.25f, -3.f, 0.15f, engine::Ease::OutQuad},
    {1.4f, 2.f, 0.15f, engine::Ease::OutQuad}, {1.55f, 0.f, 0.15f, engine::Ease::OutSine},
    {4.f, 0.f, 0.f, engine::Ease::OutQuad},
};

// Still true during the pop of a Hide, which deactivates the object only at its end.
bool PromotionBtnPanel::isShown() const { return sceneObject()->ActiveSelf(); }

void PromotionBtnPanel::Init() {
  // A second pass would add the click handler again, and one tap would then call btnHandler twice.
  if (m_inited) return;
  m_inited = true;
  engine::Handle<PromotionBtnPanel> self(this);
  if (engine::Button* b = btn.Get())
    b->on_click.Add([self] {
      if (PromotionBtnPanel* p = self.Get()) p->__OnBtnClick();
    });
  LV_PlayerConfigAgent* player = LoadedPlayerSave();
  if (!player || !player->Open_small_promotion_icon() || !netRawImage.Get()) return;
  const std::string icon = player->Small_promotion_icon().value_or("");
  if (!PromotionLinks::IsLoadableIconName(icon, "PromotionBtnPanel icon")) return;
  LV_PicExtension::LoadPicture(netRawImage.Get(), icon, PicTextureType::NetImageIcon, PicSourceType::OtherFiles,
                               [self](engine::Texture2DPtr tex) {
                                 PromotionBtnPanel* p = self.Get();
                                 if (!p || !tex || !p->netRawImage.Get()) return;
                                 LV_PicExtension::SetTexture(p->netRawImage.Get(), tex);
                                 p->netRawImage->sceneObject()->SetActive(true);
                                 // The button's own image is turned off only now, so it stays
                                 // visible until the icon is there, and for good if none arrives.
                                 if (engine::Button* b = p->btn.Get())
                                   if (auto* img = b->sceneObject()->GetComponent<engine::Image>())
                                     img->SetEnabled(false);
                               });
}

void PromotionBtnPanel::Show(bool isEffect) {
  EventMgr::SendExpressCrossPromotionAD();
  sceneObject()->SetActive(true);
  // A Hide pop still running would deactivate the panel at its end.
  m_pop.kill();
  engine::Transform* t = transform();
  if (!isEffect) {
    m_isPlayingAnimation = false;
    t->SetLocalScale({1, 1, 1});
    __PlayLoopTweener();
    return;
  }
  t->SetLocalScale({0, 0, 0});
  m_isPlayingAnimation = true;
  engine::Handle<PromotionBtnPanel> self(this);
  m_pop = engine::tweens::scale(t, 1.f, kPopSeconds).on_complete([self] {
    if (PromotionBtnPanel* p = self.Get()) {
      p->m_isPlayingAnimation = false;
      p->__PlayLoopTweener();
    }
  });
}

void PromotionBtnPanel::Hide(bool isEffect) {
  if (!sceneObject()->ActiveSelf()) return;
  __KillLoopTweener();
  m_pop.kill();
  if (!isEffect) {
    m_isPlayingAnimation = false;
    sceneObject()->SetActive(false);
    return;
  }
  m_isPlayingAnimation = true;
  engine::Handle<PromotionBtnPanel> self(this);
  m_pop = engine::tweens::scale(transform(), 0.f, kPopSeconds).on_complete([self] {
    if (PromotionBtnPanel* p = self.Get()) {
      p->m_isPlayingAnimation = false;
      p->sceneObject()->SetActive(false);
    }
  });
}

void PromotionBtnPanel::__OnBtnClick() {
  if (m_isPlayingAnimation) return;
  if (btnHandler) btnHandler();
}

void PromotionBtnPanel::__PlayLoopTweener() {
  __KillLoopTweener();
  engine::SceneObject* obj = animateObj.Get();
  if (!obj) return;
  engine::Transform* t = obj->transform();
  m_seq = engine::TweenManager::sequence();
  // Inserting at absolute times keeps the gaps in the table, such as the hold from 1.1 s to 1.25
  // s.
  for (const WobbleStep& s : kWobble)
    m_seq.insert(s.start, engine::tweens::local_rotate(t, {0, 0, s.angle}, s.duration).set_ease(s.ease));
  m_seq.set_loops(-1);
}

void PromotionBtnPanel::__KillLoopTweener() {
  m_seq.kill();
  m_seq = {};
}

void PromotionBtnPanel::OnDestroy() {
  __KillLoopTweener();
  m_pop.kill();
}
