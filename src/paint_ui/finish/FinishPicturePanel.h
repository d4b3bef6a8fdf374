#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/canvas/raw_image.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/selectable.h"
#include "engine/core/behaviour.h"
#include "engine/core/handle.h"
#include "engine/render/texture.h"
#include "engine/tween/tween.h"
#include "ui/effects/LV_CornerRadius_Rectangle.h"
#include "ui/effects/LV_FlowLightProcedural.h"

// The card of the finish panel: a front and a back face showing the same picture, flipped half-way through the
// enter sequence; the light sweep runs over it and the replay is drawn on it.
class FinishPicturePanel : public engine::Behaviour {
 public:
  engine::Handle<engine::RectTransform> rect_frontPic;
  engine::Handle<engine::RectTransform> rect_backPic;
  engine::Handle<engine::RawImage> img_frontPic;
  engine::Handle<engine::RawImage> img_backPic;
  engine::Handle<LV_FlowLightProcedural> m_flowLight;
  engine::Handle<engine::Button> btn;
  std::function<void()> btnHandler;

  engine::RectTransform* rectTransform();
  engine::RawImage* img_curPic() const { return m_curPic.Get(); }
  bool isFrontShown() const { return m_front; }

  void SwitchToFront();
  void SwitchToBack();
  void ResetPanel();
  // The painted high-resolution picture on both faces; onFinish (when given) once it arrived.
  void LoadPicture(const std::string& picName, std::function<void()> onFinish);
  void SetTexture(std::shared_ptr<engine::Texture> texture);
  void ClearTexture() { SetTexture(nullptr); }
  void SetCurTexture(std::shared_ptr<engine::Texture> texture);
  void MarkImageDirty();
  // The sweep from -1.2 to 1 over `time` seconds; disabled again at its end, then onFinish.
  engine::Tween DoFlowLightTweener(float time, std::function<void()> onFinish);
  void Show();
  void Hide();

  void Awake() override;

 private:
  engine::Handle<engine::RectTransform> m_rectTransform;
  engine::Handle<engine::RawImage> m_curPic;
  engine::Handle<LV_CornerRadius_Rectangle> m_cornerRadius_backPic;
  std::string m_loadingPic;
  bool m_front = true;
};
