#pragma once

#include <functional>

#include "engine/canvas/canvas_group.h"
#include "engine/canvas/rect_transform.h"
#include "engine/core/handle.h"
#include "engine/tween/tween.h"
#include "ui/widgets/LV_AUIComponent.h"
#include "ui/widgets/LV_BtnScale.h"

// A share button that folds out a photo and a video button above it; a second tap folds them in.
class DetailSharePanel : public LV_AUIComponent {
 public:
  static constexpr float kFoldTime = 0.2f;
  static constexpr float kDrop = 55.f;

  engine::Handle<engine::RectTransform> rect_shareRoot;
  engine::Handle<LV_BtnScale> btn_share;
  engine::Handle<LV_BtnScale> btn_sharePhoto;
  engine::Handle<LV_BtnScale> btn_shareVideo;
  std::function<void()> shareBtnHandler, sharePhotoBtnHandler, shareVideoBtnHandler;

  bool isFoldedOut() const;
  void Awake() override;
  void OnDestroy() override;

 protected:
  void OnInit() override;
  void OnAfterShow() override;

 private:
  void OnShareClick();

  engine::Vector2 m_originPos_shareRoot;
  engine::Tween m_seq;
  engine::Handle<engine::CanvasGroup> m_shareRootCanvasGroup;
};
