/*
 * Runs a two-faced picture card on which one face is active at a time. SwitchToFront and
 * SwitchToBack change the active face together with m_curPic and m_front, and Awake starts on the
 * front. LoadPicture and SetTexture write both faces, so a flip does not change the picture, while
 * SetCurTexture replaces just the visible one. Callbacks that may outlive the card or its light
 * hold handles and test them before use.
 */
#include "paint_ui/finish/FinishPicturePanel.h"

#include <utility>

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/tween/ease.h"
#include "storage/LV_PicExtension.h"

engine::RectTransform* FinishPicturePanel::rectTransform() {
  // Looked up on first use and again whenever the handle is empty, so it also works before Awake.
  if (!m_rectTransform.Get()) m_rectTransform = GetComponent<engine::RectTransform>();
  return m_rectTransform.Get();
}

void FinishPicturePanel::Awake() {
  SwitchToFront();
  if (engine::Button* b = btn.Get()) {
    engine::Handle<FinishPicturePanel> self(this);
    // btnHandler is read at the tap, not here, so it can be set or replaced after Awake.
    b->on_click.Add([self] {
      FinishPicturePanel* card = self.Get();
      if (card && card->btnHandler) card->btnHandler();
    });
  }
  if (engine::RawImage* back = img_backPic.Get())
    m_cornerRadius_backPic = back->sceneObject()->GetComponent<LV_CornerRadius_Rectangle>();
}

void FinishPicturePanel::SwitchToFront() {
  if (engine::RectTransform* front = rect_frontPic.Get()) front->sceneObject()->SetActive(true);
  if (engine::RectTransform* back = rect_backPic.Get()) back->sceneObject()->SetActive(false);
  // Has to change along with the active face, or SetCurTexture would draw on the hidden one.
  m_curPic = img_frontPic;
  m_front = true;
}

void FinishPicturePanel::SwitchToBack() {
  if (engine::RectTransform* front = rect_frontPic.Get()) front->sceneObject()->SetActive(false);
  if (engine::RectTransform* back = rect_backPic.Get()) back->sceneObject()->SetActive(true);
  m_curPic = img_backPic;
  m_front = false;
}

// Undoes the flip and any scale an animation left behind; the textures stay.
void FinishPicturePanel::ResetPanel() {
  SwitchToFront();
  transform()->SetLocalScale({1, 1, 1});
}

void FinishPicturePanel::LoadPicture(const std::string& picName, std::function<void()> onFinish) {
  // Recorded before the request, so even an immediate answer matches. If A is asked for and then
  // B, A's late answer is dropped and its onFinish does not run.
  m_loadingPic = picName;
  engine::Handle<FinishPicturePanel> self(this);
  LV_PicExtension::LoadPicture(img_frontPic.Get(), picName, PicTextureType::Paint_High, PicSourceType::Default,
                               [self, picName, onFinish = std::move(onFinish)](engine::Texture2DPtr texture) {
                                 FinishPicturePanel* card = self.Get();
                                 // A picture asked for by an earlier visit is not this card's any more.
                                 if (!card || card->m_loadingPic != picName) return;
                                 // Without a texture the faces keep what they had, yet onFinish
                                 // still runs, so a waiting sequence can go on.
                                 if (texture) card->SetTexture(texture);
                                 if (onFinish) onFinish();
                               });
}

void FinishPicturePanel::SetTexture(std::shared_ptr<engine::Texture> texture) {
  if (engine::RawImage* front = img_frontPic.Get()) front->set_texture(texture);
  if (engine::RawImage* back = img_backPic.Get()) back->set_texture(std::move(texture));
}

void FinishPicturePanel::SetCurTexture(std::shared_ptr<engine::Texture> texture) {
  if (engine::RawImage* current = m_curPic.Get()) current->set_texture(std::move(texture));
}

void FinishPicturePanel::MarkImageDirty() {
  if (LV_CornerRadius_Rectangle* corners = m_cornerRadius_backPic.Get()) corners->MarkDirty();
}

engine::Tween FinishPicturePanel::DoFlowLightTweener(float time, std::function<void()> onFinish) {
  LV_FlowLightProcedural* light = m_flowLight.Get();
  if (!light) {
    // No sweep on this card: the same length of time still passes, so the sequence keeps its timing.
    return engine::TweenManager::delayed_call(time, [onFinish = std::move(onFinish)] {
      if (onFinish) onFinish();
    });
  }
  light->SetEnabled(true);
  // Put at the start value before the tween is built, since the getter is where the tween reads
  // its current value.
  light->set_tweenFactor(-1.2f);
  engine::Handle<LV_FlowLightProcedural> sweep(light);
  // If the light is destroyed midway, the getter reports the end value 1 and the setter does
  // nothing, while onFinish is still called on completion.
  return engine::TweenManager::to<float>([sweep] { return sweep.Get() ? sweep->tweenFactor() : 1.f; },
                                         [sweep](const float& v) {
                                           if (sweep.Get()) sweep->set_tweenFactor(v);
                                         },
                                         1.f, time)
      .set_ease(engine::Ease::OutExpo, 35.f)
      .on_complete([sweep, onFinish = std::move(onFinish)] {
        // Switched off before onFinish, so a callback that starts another sweep does not have it
        // disabled right after.
        if (sweep.Get()) sweep->SetEnabled(false);
        if (onFinish) onFinish();
      });
}

void FinishPicturePanel::Show() { sceneObject()->SetActive(true); }
void FinishPicturePanel::Hide() { sceneObject()->SetActive(false); }
