/*
 * Assembles the objects of the paint view from code and wires their components together. The order
 * of creation carries the dependencies: the camera manager exists before the drag manager that
 * refers to it, the collectibles before the paint manager, and the minimap after it. The manager
 * is then looked up to receive its layer mask and pattern textures, and that pointer is returned
 * even when null.
 */
#include "paint/view/LV_DrawViewBuilder.h"

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "paint/view/LV_DrawBlockAnim.h"
#include "paint/session/LV_DrawCameraMgr.h"
#include "paint/session/LV_DrawDragMgr.h"
#include "paint/view/LV_DrawEffect.h"
#include "paint/view/LV_DrawHighlightPatterns.h"
#include "paint/session/LV_DrawHint.h"
#include "paint/session/LV_DrawListener.h"
#include "paint/session/LV_DrawMgr.h"
#include "paint/view/LV_DrawMinimap.h"
#include "paint/labels/LV_DrawNumberMgr.h"
#include "paint/session/LV_DrawSJMgr.h"
#include "paint/session/PaintBucketTrigger.h"
#include "paint/view/PaintPicturePrograms.h"

LV_DrawMgr* LV_DrawViewBuilder::Build() {
  engine::SceneObject* camObj = engine::SceneObject::Create("PaintCamera");
  camObj->SetTag("MainCamera");
  auto* cam = camObj->AddComponent<engine::Camera>();
  cam->orthographic = true;
  // An orthographic size is half the visible height: 5 x 1920 / 1080 = 8.89, so a 1080 x 1920
  // screen shows 17.78 units in height and 10 in width.
  cam->orthographicSize = 5.0f * 1920.0f / 1080.0f;
  camObj->transform()->SetPosition(engine::Vector3{0, 0, -10});
  auto* camMgr = camObj->AddComponent<LV_DrawCameraMgr>();

  engine::SceneObject* rootObj = engine::SceneObject::Create("PaintRoot");
  auto* drag = rootObj->AddComponent<LV_DrawDragMgr>();
  drag->cameraCtrl = camMgr;
  // PaintMgr hangs under PaintRoot and Picture under PaintMgr, so a scale on the root carries the
  // picture with it. The minimap, on the root, reads that same scale for its threshold.
  engine::SceneObject* mgrObj = engine::SceneObject::Create("PaintMgr", rootObj->transform());
  engine::SceneObject* pic = engine::SceneObject::Create("Picture", mgrObj->transform());
  pic->SetLayer(kPictureLayer);
  // Ten units match the width the camera shows on that design screen.
  pic->transform()->SetLocalScale(engine::Vector3{10, 10, 1});
  auto* renderer = pic->AddComponent<engine::MeshRenderer>();
  renderer->mesh = engine::Mesh::Quad();
  pic->AddComponent<engine::BoxCollider>();
  // The picture material as the scene sets it: the highlight pattern repeats kHighlightTiling times across it.
  RegisterPaintPicturePrograms();
  if (engine::MaterialPtr mat = engine::Material::Create(paint_programs::kPaintPicture)) {
    mat->SetTextureScale(paint_material::kHighlightTexSample, kHighlightTiling, kHighlightTiling);
    renderer->SetSharedMaterial(mat);
  }
  // The collectibles come first: the manager's set-up finds and initialises them.
  mgrObj->AddComponent<LV_DrawSJMgr>();
  // Created without a parent, so the number object does not inherit the root's transform.
  engine::SceneObject::Create("PaintNumbers")->AddComponent<LV_DrawNumberMgr>();
  mgrObj->AddComponent<LV_DrawBlockAnim>();
  mgrObj->AddComponent<LV_DrawEffect>();
  mgrObj->AddComponent<LV_DrawMgr>();
  mgrObj->AddComponent<LV_DrawListener>();
  mgrObj->AddComponent<LV_DrawHint>();
  mgrObj->AddComponent<PaintBucketTrigger>();
  LV_DrawMgr* mgr = LV_DrawMgr::Instance();
  if (mgr) {
    // The mask holds a bit, not the layer number: layer 8 becomes 256.
    mgr->m_PicLayerMask = 1 << kPictureLayer;
    mgr->m_HighlightTextures = LV_DrawHighlightPatterns::Make();
  }
  rootObj->AddComponent<LV_DrawMinimap>();  // after the manager, whose callbacks it joins
  return mgr;
}
