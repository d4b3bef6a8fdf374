#pragma once

// Small scripts that sit on window templates.

#include <string>
#include <vector>

#include "engine/canvas/image.h"
#include "engine/canvas/raw_image.h"
#include "engine/canvas/text.h"
#include "engine/core/behaviour.h"
#include "engine/core/handle.h"
#include "engine/render/texture2d.h"

class LV_BtnScale;
class LV_CornerRadius;

// Two loading rings turning at 50 and 30 degrees a second.
class loading_Img : public engine::Behaviour {
 public:
  engine::Handle<engine::Image> image_middle;
  engine::Handle<engine::Image> image_big;
  float rotateTime_small = 0.f;  // seconds into the small ring's turn
  float rotateTime_big = 0.f;
  void Update() override;
};

// A loading window's text holder.
class PreLoading : public engine::Behaviour {
 public:
  engine::Handle<engine::Text> loadingText;
};

// Marks a progress object of a template; no behaviour of its own.
class PaintProgress : public engine::Behaviour {};
class ClassPool : public engine::Behaviour {};

// A click on its object opens Link with the system's handler (an empty link does nothing).
class OnJumpLink : public engine::Behaviour {
 public:
  std::string Link;
  void Awake() override;

 private:
  void OnClick();
};

// Follows another object's world position, after every update of the frame.
class dialogPos : public engine::Behaviour {
 public:
  engine::Handle<engine::SceneObject> dialogPosRootGo;
  void LateUpdate() override;
};

// A "my paintings" cell of a template: its click asks to open picture _index.
class MinePrafabs : public engine::Behaviour {
 public:
  std::string _index;
  engine::Handle<engine::RawImage> _rawImage;
  engine::Handle<engine::Image> _finishImg, _progressImg, _bgImg, loadingImg, _imgBg, likeImg;
  engine::Handle<engine::Text> progressText, likeCount;
  engine::Handle<LV_BtnScale> likeBtn;
  engine::Handle<engine::Transform> imgRoot;
  engine::Handle<LV_CornerRadius> m_uiCornerRadius;  // the thumbnail's rounded corners and colour replacement
  std::vector<engine::Texture2DPtr> m_templateTexs;  // colour-replacement lookups, by replacement type - 1
  int currentIndex = 0;
  bool isFinish = false;
  engine::Color likeColor = engine::Color::White();
  void Awake() override;

 private:
  void OnClick();
};

// Flags about running UI animations; nothing reads them yet.
struct UIGlobalState {
  static inline bool isPlayingStoryAnimation = false;
  static inline bool isBottomUIAnimation = false;
  static bool IsBottomUIAniamtion() { return isBottomUIAnimation; }
  static void SetIsBottomUIAniamtion(bool v) { isBottomUIAnimation = v; }
};
