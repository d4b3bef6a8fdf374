#pragma once

#include "engine/core/vector.h"
#include "engine/render/material.h"
#include "framework/SceneSingleton.h"

// Cuts the highlight holes of a tutorial overlay: its material holds one circle ("_ClipParams": centre x, centre y,
// radius, 0) and one rectangle ("_ClipParams2": centre x, centre y, width, height) in the UI root canvas's local
// space; a first component of kOff switches a hole off. The manager only writes the two vectors; the overlay's
// shader draws them. A null material is ignored. Main thread.
class TutorialMgr : public SceneSingleton<TutorialMgr> {
 public:
  static constexpr float kOff = -9999.f;
  static constexpr const char* kCircle = "_ClipParams";
  static constexpr const char* kRectangle = "_ClipParams2";

  // From a screen point (z ignored) through the UI camera into the root canvas's local space.
  void MakeCircleMask(engine::Material* material, engine::Vector3 screenCentre, float radius);
  void MakeRectTangleMask(engine::Material* material, engine::Vector3 screenCentre, float width, float height);
  // From a point already in the root canvas's local space (z ignored).
  void _MakeCircleMask(engine::Material* material, engine::Vector3 centre, float radius);
  void _MakeRectTangleMask(engine::Material* material, engine::Vector3 centre, float width, float height);
  void ClearCircleMask(engine::Material* material);
  void ClearRectTangleMask(engine::Material* material);
  void ResetMask(engine::Material* material);

 protected:
  void OnInit() override {}

 private:
  static engine::Vector3 ScreenToCanvasLocal(engine::Vector3 screen);
};
