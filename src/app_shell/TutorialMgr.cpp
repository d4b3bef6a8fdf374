/*
 * Writes the two hole vectors of a tutorial overlay's material. The screen-point methods convert
 * the centre and hand over to their underscore counterparts, which write the vector; the clear
 * methods overwrite it with the off value.
 */
#include "app_shell/TutorialMgr.h"

#include "framework/GameUtil.h"

// Goes through UI world space, since the canvas conversion takes a world position.
engine::Vector3 TutorialMgr::ScreenToCanvasLocal(engine::Vector3 screen) {
  return GameUtil::UIWorldPos_To_UICanvasLocalPos(
      GameUtil::TransformScreenPos_To_UIWorldPos(engine::Vector2{screen.x, screen.y}));
}

// Only the centre is converted; the radius must already be in canvas units.
void TutorialMgr::MakeCircleMask(engine::Material* material, engine::Vector3 screenCentre, float radius) {
  _MakeCircleMask(material, ScreenToCanvasLocal(screenCentre), radius);
}

void TutorialMgr::MakeRectTangleMask(engine::Material* material, engine::Vector3 screenCentre, float width,
                                     float height) {
  _MakeRectTangleMask(material, ScreenToCanvasLocal(screenCentre), width, height);
}

void TutorialMgr::_MakeCircleMask(engine::Material* material, engine::Vector3 centre, float radius) {
  if (material) material->SetVector(kCircle, engine::Vector4{centre.x, centre.y, radius, 0.f});
}

void TutorialMgr::_MakeRectTangleMask(engine::Material* material, engine::Vector3 centre, float width, float height) {
  if (material) material->SetVector(kRectangle, engine::Vector4{centre.x, centre.y, width, height});
}

// Leaves the rectangle as it is, since each hole has its own vector.
void TutorialMgr::ClearCircleMask(engine::Material* material) {
  if (material) material->SetVector(kCircle, engine::Vector4{kOff, 0.f, 0.f, 0.f});
}

void TutorialMgr::ClearRectTangleMask(engine::Material* material) {
  if (material) material->SetVector(kRectangle, engine::Vector4{kOff, 0.f, 0.f, 0.f});
}

void TutorialMgr::ResetMask(engine::Material* material) {
  ClearCircleMask(material);
  ClearRectTangleMask(material);
}
