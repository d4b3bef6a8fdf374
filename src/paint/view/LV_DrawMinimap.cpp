/*
 * Keeps a small copy of the painted picture and tells listeners when to show it. Awake creates the
 * material and joins the paint events and the manager's callbacks. The end of paint set-up sizes
 * the target and fills the material, which lets OnApplyPaint redraw; leaving paint undoes both.
 * Each drag update goes through Announce, which sends the target together with the visible part of
 * the picture.
 */
#include "paint/view/LV_DrawMinimap.h"

#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/render/gl.h"
#include "engine/render/graphics.h"
#include "engine/render/renderer.h"
#include "framework/hubs/GameResponse.h"
#include "paint/session/LV_DrawMgr.h"
#include "paint/view/PaintPicturePrograms.h"

int LV_DrawMinimap::OverviewHeight(int sizeW, int paintWidth, int paintHeight) {
  // A picture without a width gets a square overview, which also avoids dividing by zero.
  if (paintWidth <= 0) return sizeW;
  // The ratio is taken in float because an integer division would cut it: 1000 x 1500 at width 256
  // gives 1.5 x 256 = 384.
  const float h = static_cast<float>(paintHeight) / static_cast<float>(paintWidth) * static_cast<float>(sizeW);
  return static_cast<int>(std::nearbyint(h));  // the default rounding mode takes halves to even
}

void LV_DrawMinimap::Awake() {
  // Comes before Material::Create, which asks for the program by name. Names already registered
  // are skipped, so other callers may have run it first.
  RegisterPaintPicturePrograms();
  m_MinimapMat = engine::Material::Create(paint_programs::kPaintTexSave);
  m_Connections.push_back(GameResponse::Paint::onPrePaintInitFinish.Connect(
      [this](std::shared_ptr<PrePaintInitFinishArgs> a) { OnPrePaintInitFinish(std::move(a)); }));
  m_Connections.push_back(GameResponse::Paint::onExitPaint.Connect(
      [this](std::shared_ptr<ExitPaintArgs> a) { OnExitPaint(std::move(a)); }));
  // The manager's own callbacks hold this component by handle (skipped once it is gone); they are removed at
  // destruction only while the manager still exists.
  if (LV_DrawMgr* mgr = LV_DrawMgr::InstanceNotAutoCreate()) {
    m_Mgr = engine::Handle<LV_DrawMgr>(mgr);
    mgr->onApplyPaint.Add(this, &LV_DrawMinimap::OnApplyPaint);
    mgr->onAfterDragCtrlUpdate.Add(this, &LV_DrawMinimap::OnAfterDragCtrlUpdate);
  }
}

void LV_DrawMinimap::OnDestroy() {
  m_Connections.clear();
  // The handle from Awake is used rather than a new instance lookup, so the callbacks leave the
  // same manager they joined.
  if (LV_DrawMgr* mgr = m_Mgr.Get()) {
    mgr->onApplyPaint.Remove(this, &LV_DrawMinimap::OnApplyPaint);
    mgr->onAfterDragCtrlUpdate.Remove(this, &LV_DrawMinimap::OnAfterDragCtrlUpdate);
  }
  ReleaseTarget();
  m_MinimapMat.reset();
}

void LV_DrawMinimap::ReleaseTarget() { engine::DestroyTarget(m_MinimapRT); }

void LV_DrawMinimap::OnPrePaintInitFinish(std::shared_ptr<PrePaintInitFinishArgs> args) {
  if (!args) return;
  const int w = sizeW, h = OverviewHeight(sizeW, args->paintWidth, args->paintHeight);
  // A target of the right size is kept for the next picture. A height can round to 0 for a very
  // flat picture, and then no new target is created.
  if (!m_MinimapRT || m_MinimapRT->width() != w || m_MinimapRT->height() != h) {
    ReleaseTarget();
    if (w > 0 && h > 0) {
      m_MinimapRT = engine::RenderTarget::Create(w, h, 0, engine::TextureFormat::ARGB32, kTargetName);
      if (m_MinimapRT) {
        m_MinimapRT->SetWrapMode(engine::WrapMode::Clamp);
        m_MinimapRT->SetFilterMode(engine::FilterMode::Bilinear);
        m_MinimapRT->Create();
      }
    }
  }
  if (LV_DrawMgr* mgr = LV_DrawMgr::InstanceNotAutoCreate()) mgr->FillRenderPicMaterialProperties(m_MinimapMat.get());
  // Opens the gate in OnApplyPaint, so it is set only after the fill step above.
  m_IsFillMaterialData = true;
}

void LV_DrawMinimap::OnExitPaint(std::shared_ptr<ExitPaintArgs>) {
  if (LV_DrawMgr* mgr = LV_DrawMgr::InstanceNotAutoCreate()) mgr->RemoveRenderPicMaterialProperties(m_MinimapMat.get());
  // Closes the gate again, since the material has just lost its picture properties.
  m_IsFillMaterialData = false;
  ReleaseTarget();
}

void LV_DrawMinimap::OnApplyPaint() {
  if (!m_MinimapMat || !m_MinimapRT || !m_IsFillMaterialData) return;
  m_MinimapRT->DiscardContents();
  // The old pixels need not be kept: the blit covers the whole target with a Replace pass.
  const engine::RenderTargetPtr previous = engine::RenderTarget::active();
  // There is no source texture because the program reads the picture from the textures set on the
  // material.
  engine::Graphics::Blit(nullptr, m_MinimapRT, *m_MinimapMat);
  // Puts back the target that was active before, so that drawing done after this callback still
  // goes where its caller expects.
  engine::RenderTarget::setActive(previous);
  ++m_Redraws;
}

// The root's own x scale is compared, and the threshold itself counts as shown: with the default,
// exactly 3 shows the overview.
void LV_DrawMinimap::OnAfterDragCtrlUpdate() { Announce(transform()->localScale().x >= scaleThreshold); }

void LV_DrawMinimap::Announce(bool isShow) {
  // One argument object is reused for each announcement, so a handler that keeps the pointer will
  // see its values change later.
  if (!m_MinimapStateChangedArgs) m_MinimapStateChangedArgs = std::make_shared<MinimapStateChangedArgs>();
  // Without listeners the two raycasts of the viewport are saved.
  if (!GameResponse::Paint::onMinimapStateChanged.HasHandlers()) return;
  MinimapStateChangedArgs& a = *m_MinimapStateChangedArgs;
  a.isShow = isShow;
  a.minimapTexture = m_MinimapRT;
  a.viewport = isShow ? CalcViewportInPicRenderer() : engine::Rect{0, 0, 0, 0};
  GameResponse::Paint::onMinimapStateChanged.Raise(m_MinimapStateChangedArgs);
}

void LV_DrawMinimap::ClearMinimapTexture() {
  if (!m_MinimapRT) return;
  const engine::RenderTargetPtr previous = engine::RenderTarget::active();
  engine::RenderTarget::setActive(m_MinimapRT);
  engine::GL::Clear(true, true, engine::Color{0, 0, 0, 0});
  engine::RenderTarget::setActive(previous);
}

// Casts rays through the lower left and upper right corners of the screen and expresses the hits
// as fractions of the picture's bounds. If the picture spans x from -15 to 15 and the screen shows
// -5 to 5, x is 10 / 30 = 0.33 and the width is 20 / 30 - 0.33 = 0.33.
engine::Rect LV_DrawMinimap::CalcViewportInPicRenderer() const {
  const LV_DrawMgr* mgr = LV_DrawMgr::InstanceNotAutoCreate();
  const engine::Camera* cam = engine::Camera::main();
  if (!mgr || !mgr->GetRenderer() || !cam) return {0, 0, 0, 0};
  const engine::Bounds b = mgr->GetRenderer()->bounds();
  const engine::Vector3 min = b.min(), size = b.size();
  // Flat bounds would divide by zero below.
  if (size.x == 0 || size.y == 0) return {0, 0, 0, 0};
  engine::Vector3 p0, p1;
  mgr->RaycastOnPaintPlane(cam->ViewportPointToRay(engine::Vector3{0, 0, 0}), p0);
  mgr->RaycastOnPaintPlane(cam->ViewportPointToRay(engine::Vector3{1, 1, 0}), p1);
  const float x = (p0.x - min.x) / size.x, y = (p0.y - min.y) / size.y;
  return {x, y, (p1.x - min.x) / size.x - x, (p1.y - min.y) / size.y - y};
}
