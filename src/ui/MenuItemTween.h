#pragma once

#include <functional>

#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "engine/core/behaviour.h"
#include "engine/core/handle.h"
#include "engine/core/scene_object.h"
#include "engine/render/color.h"
#include "engine/tween/tween.h"

// The animations of one bottom-menu item: the press feedback (its parent shrinks to 0.8 while held and grows back
// on release) and the selection look (icon lifted and highlighted, label recoloured) with its reverse. Both stored
// sequences are built paused and kept after they end, so that they replay; they die with the component.
class MenuItemTween : public engine::Behaviour {
 public:
  using Callback = std::function<void()>;

  static constexpr float kPressScale = 0.8f;
  static constexpr float kPressTime = 0.1f;

  // Set on the template.
  engine::Handle<engine::SceneObject> btn_root;
  engine::Handle<engine::SceneObject> enabel_root;
  engine::Handle<engine::SceneObject> disable_root;
  engine::Handle<engine::Image> choosedImg;
  engine::Handle<engine::Image> chooseImgBg;
  engine::Handle<engine::Image> normalImg;
  engine::Handle<engine::Text> text;
  float m_tweenTime = 0.3f;
  engine::Color choosedColor{1.f, 1.f, 1.f, 1.f};
  engine::Color nomalColor{192.f / 255.f, 199.f / 255.f, 1.f, 1.f};

  void Start() override;
  void OnDestroy() override;

  // Plays the press feedback forward; `finish` runs when it has fully shrunk (not when it is already there).
  void ClickFeedBackTween(Callback finish);
  // Plays it back from where it is; `finish` runs once it is back at the start (not when it is already there).
  void ResetFeedBackTween(Callback finish);
  // The selection look from its start; `finish` is not called.
  void PlayAmplifyScaleTween(Callback finish);
  // Back to the normal look in a one-off sequence; `finish` is not called.
  void PlayResetScaleTween(Callback finish);

  // The stored sequences (inert until built).
  const engine::Tween& feedbackSequence() const { return m_feendBack; }
  const engine::Tween& amplifySequence() const { return m_AmplifySequence; }

 private:
  // False when there is nothing to animate (no parent).
  bool InitFeedBackTween();
  void InitAmplifyScaleTween();

  engine::Tween m_AmplifySequence;
  engine::Tween m_feendBack;
  float orginalEableRootPosY = 0.f;
  float orginalDisableRootPosY = 0.f;
  float orginalChoosedImgPosY = 0.f;
  bool m_ReportedNoParent = false;
};

// Registers the component under its name so that templates can carry it.
void RegisterMenuItemTweenType();
