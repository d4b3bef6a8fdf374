#pragma once

#include <memory>
#include <string>

#include "engine/canvas/image.h"
#include "engine/canvas/selectable.h"
#include "engine/core/behaviour.h"
#include "engine/core/handle.h"
#include "engine/core/scoped_connection.h"
#include "engine/tween/tween.h"

struct PicWatermarkRemovedArgs;

// A wiggling remove-watermark button for the hub's current picture, shown only while a rewarded video can be
// watched, the remote switch allows it and the picture's watermark is still there.
class RemoveMarkRoot : public engine::Behaviour {
 public:
  engine::Handle<engine::Button> btn;
  engine::Handle<engine::Button> closeBtn;
  engine::Handle<engine::Image> img_mark;

  void SetRemoveMarkRootActive(bool isActive, const std::string& picName);
  bool isShown() const;
  void Show();
  void Hide();
  void PlayShowTween(float time);
  void PlayHideTween(float time);
  bool isWiggling() const { return m_sequence.is_active(); }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  bool __IsCanShowRemoveWaterMark();
  void __OnBtnClick();
  void __OnPicWatermarkRemoved(const PicWatermarkRemovedArgs& args);
  void __OnVideoChanged(bool isCanWatch);

  bool isRemovedMark = false;
  engine::Tween m_sequence;
  engine::Tween m_showTween;
  engine::ScopedConnection m_watermarkConnection;
  bool m_videoListening = false;
};
