#pragma once

#include "engine/canvas/rect_transform.h"
#include "engine/core/handle.h"
#include "engine/core/scene_object.h"
#include "engine/tween/tween.h"

// The shine over a "new" mark: every 2.8 s the thick and the thin bar sweep across it from the left (1 s each, the
// thin one 0.05 s later), for as long as the mark shows.
struct NewMarkShine {
  static constexpr float kStartX = -80.f;
  static constexpr float kThickEndX = 110.f;
  static constexpr float kThinEndX = 100.f;
  static constexpr float kWait = 2.8f;
  static constexpr float kSweep = 1.f;
  static constexpr float kThinLag = 0.05f;

  engine::Handle<engine::RectTransform> thin;
  engine::Handle<engine::RectTransform> thick;
  engine::Tween sequence;

  // Shows the mark and plays the shine, built the first time.
  void Show(engine::SceneObject* mark);
  // Hides the mark and both bars and forgets the shine, stopped where it was.
  void Hide(engine::SceneObject* mark);
};
