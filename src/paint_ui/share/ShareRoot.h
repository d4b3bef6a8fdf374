#pragma once

#include <string>

#include "engine/canvas/canvas_group.h"
#include "engine/canvas/selectable.h"
#include "engine/core/behaviour.h"
#include "engine/core/handle.h"
#include "engine/tween/tween.h"

// A fold-out pair of buttons for one picture: share the picture, share its recorded video (made first when there
// is none). A tap on either folds the pair in again, whatever the share does.
class ShareRoot : public engine::Behaviour {
 public:
  static constexpr float kOpenTime = 0.2f;
  static constexpr float kCloseTime = 0.1f;
  static constexpr float kButtonTime = 0.1f;

  engine::Handle<engine::Button> sharePictureBtn;
  engine::Handle<engine::Button> shareRecordBtn;
  float moveDis = 55.f;

  void InitShareRoot();
  void OpenTween(const std::string& pic);
  void CloseTween();
  void CheckTween();
  void Show();
  void Hide();
  void OnSharePictureBtnClick();
  void OnShareRecordBtnClick();
  [[nodiscard]] bool CheckIsInstallFaceBook();

  const std::string& picName() const { return m_picName; }
  bool isOpening() const { return m_openTween.is_active(); }
  bool isClosing() const { return m_closeTween.is_active(); }

  void OnDestroy() override;

 private:
  void ButtonTween(engine::Button* button);
  void SetY(float y);

  bool m_isInit = false;
  engine::Tween m_openTween, m_closeTween, m_buttonTween;
  engine::Handle<engine::CanvasGroup> m_canvasGroup;
  float m_yPos = 0.f;
  std::string m_picName;
};
