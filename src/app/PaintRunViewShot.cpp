/*
 * Takes a picture of the zoomed paint view with a temporary minimap laid over it. The overlay is
 * built first and filled by the minimap event, then the view is moved, rendered and captured, and
 * at the end the view is reset and the overlay destroyed.
 */
#include "app/PaintRunViewShot.h"

#include <algorithm>

#include "engine/canvas/canvas.h"
#include "engine/canvas/image.h"
#include "engine/canvas/raw_image.h"
#include "engine/canvas/rect_transform.h"
#include "engine/core/destroy.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/render/render_stage.h"
#include "engine/render/render_target.h"
#include "framework/hubs/GameResponse.h"
#include "paint/session/LV_DrawDragMgr.h"
#include "paint/session/LV_DrawMgr.h"

namespace paint_run {

bool WriteViewPng(LV_DrawMgr* mgr, const std::string& path) {
  using namespace engine;
  SceneObject* overlay = SceneObject::Create("ViewShotOverlay");
  overlay->AddComponent<Canvas>();
  SceneObject* mapObj = SceneObject::Create("Minimap", overlay->transform());
  RectTransform* mapRect = EnsureRectTransform(mapObj);
  // Anchor and pivot share the top-right corner, so -24 leaves a gap of 24 on both sides.
  mapRect->set_anchors({1, 1}, {1, 1});
  mapRect->set_pivot({1, 1});
  mapRect->set_anchored_position({-24, -24});
  auto* map = mapObj->AddComponent<RawImage>();
  SceneObject* frameObj = SceneObject::Create("Frame", mapObj->transform());
  RectTransform* frameRect = EnsureRectTransform(frameObj);
  frameRect->set_pivot({0, 0});
  auto* frame = frameObj->AddComponent<Image>();
  frame->set_color(Color{1, 0.2f, 0.2f, 0.35f});
  // Connected before the zoom below, so a minimap change that it sets off reaches the overlay. A
  // 600 by 900 texture is shown 300 wide and 450 high.
  auto shown = GameResponse::Paint::onMinimapStateChanged.Connect([&](std::shared_ptr<MinimapStateChangedArgs> a) {
    if (!a->isShow || !a->minimapTexture) return;
    const float w = 300, h = 300.0f * static_cast<float>(a->minimapTexture->height()) /
                             static_cast<float>(std::max(a->minimapTexture->width(), 1));
    map->set_texture(a->minimapTexture);
    mapRect->set_size_delta({w, h});
    const Rect v = a->viewport;
    // The viewport is in fractions of the map: x 0.25 with width 0.5 frames 0.25 to 0.75. Zero
    // offsets make the frame fill exactly its anchors.
    frameRect->set_anchors({std::clamp(v.x, 0.0f, 1.0f), std::clamp(v.y, 0.0f, 1.0f)},
                           {std::clamp(v.x + v.width, 0.0f, 1.0f), std::clamp(v.y + v.height, 0.0f, 1.0f)});
    frameRect->set_offset_min({0, 0});
    frameRect->set_offset_max({0, 0});
  });
  LV_DrawDragMgr* drag = mgr->dragCtrl();
  drag->ApplyScale(Vector3{3.2f, 3.2f, 1});
  drag->transform()->SetLocalPosition(Vector3{4, -3, 0});
  RenderStage::SetEnabled(true);
  Engine::StepFrames(3);
  const bool ok = Screenshot::Capture(path);
  RenderStage::SetEnabled(false);
  drag->DoReset();
  Destroy(overlay);
  Engine::StepFrame();
  return ok;
}

}  // namespace paint_run
