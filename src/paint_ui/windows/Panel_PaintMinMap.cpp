/*
 * Keeps a small copy of the picture on screen with a frame marking the part in view. Each minimap
 * state enters through the static OnMinimapStateChanged, which opens the window when needed, hands
 * it the texture and then moves the frame; a null state, or one with isShow false, closes it. The
 * shown instance is kept in a static handle, so later states reuse it while it is shown.
 */
#include "paint_ui/windows/Panel_PaintMinMap.h"

#include "engine/canvas/raw_image.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "framework/hubs/GameResponse.h"
#include "storage/LV_PicExtension.h"
#include "ui/UIManager.h"
#include "ui/effects/LV_CornerRadius_Rectangle.h"

void Panel_PaintMinMap::OnInitProperty(UIWindowProperty& property) {
  property.windowType = UIWindowType::Normal;
  property.bgMaskMode = UIWindowBgMaskMode::None;
}

void Panel_PaintMinMap::OnInit() {
  GameResponse::Paint::onPreFinishAllPaint.Add(this, &Panel_PaintMinMap::OnPreFinishAllPaint);
  m_isSubscribed = true;
  // Taken once, before SetPicTxture resizes the root: scaling from the current size instead would
  // compound with each new texture.
  if (engine::RectTransform* root = Root.Get()) orgin_RootSize = root->size_delta();
  if (engine::RawImage* view = pic.Get())
    uICornerRadius_Rectangle = view->sceneObject()->GetComponent<LV_CornerRadius_Rectangle>();
}

void Panel_PaintMinMap::OnDestroyWindow() {
  if (m_isSubscribed) GameResponse::Paint::onPreFinishAllPaint.Remove(this, &Panel_PaintMinMap::OnPreFinishAllPaint);
  m_isSubscribed = false;
}

void Panel_PaintMinMap::OnPreFinishAllPaint(std::shared_ptr<PreFinishAllPaintArgs>) { HideView(); }

void Panel_PaintMinMap::OnMinimapStateChanged(const std::shared_ptr<MinimapStateChangedArgs>& args) {
  if (!args || !args->isShow) {
    HideView();
    return;
  }
  UIManager* mgr = UIManager::Instance();
  if (!mgr) return;
  Panel_PaintMinMap* w = panel_PaintMinMap.Get();
  if (!w || !w->IsShown()) w = dynamic_cast<Panel_PaintMinMap*>(mgr->ShowWindow("Panel_PaintMinMap", true, nullptr));
  if (!w) return;
  panel_PaintMinMap = w;
  // The texture goes first: it can resize the root, and ShowFrame measures against the picture's
  // size at the time of its call.
  w->SetPicTxture(args->minimapTexture);
  const engine::Rect& v = args->viewport;
  w->ShowFrame({v.xMin(), v.yMin()}, {v.xMax(), v.yMax()});
}

void Panel_PaintMinMap::HideView() {
  if (UIManager* mgr = UIManager::InstanceNotAutoCreate()) mgr->HideWindow("Panel_PaintMinMap", true);
}

void Panel_PaintMinMap::SetPicTxture(const std::shared_ptr<engine::Texture>& texture) {
  engine::RawImage* view = pic.Get();
  if (!texture || !view) return;
  view->set_texture(texture);
  if (engine::RectTransform* root = Root.Get()) {
    const float W = orgin_RootSize.x, H = orgin_RootSize.y;
    const float tw = static_cast<float>(texture->width()), th = static_cast<float>(texture->height());
    engine::Vector2 size{W, H};
    // The shorter texture side keeps the base length and the longer one is stretched: a base of
    // 200 x 200 with a 512 x 1024 texture gives 200 x 400. A square or zero-sized texture keeps
    // the base.
    if (tw > 0.f && th > 0.f) {
      if (tw < th) size = {W, H * th / tw};
      else if (tw > th) size = {W * tw / th, H};
    }
    root->set_size_delta(size);
  }
  if (LV_CornerRadius_Rectangle* corners = uICornerRadius_Rectangle.Get()) corners->MarkDirty();
}

void Panel_PaintMinMap::ShowFrame(engine::Vector2 lowerLeft, engine::Vector2 upperRight) {
  engine::RawImage* view = pic.Get();
  engine::RectTransform* f = frame.Get();
  if (!view || !f) return;
  const auto* rect = view->sceneObject()->GetComponent<engine::RectTransform>();
  if (!rect) return;
  const engine::Vector2 size = rect->size();
  // Subtracting 0.5 moves the origin from the lower left corner to the centre. On a 200 x 200 view
  // the corners (0.25, 0.5) and (0.75, 1) become (-50, 0) and (50, 100), so the frame sits at (0,
  // 50) and measures 100 x 100.
  const engine::Vector2 a{(lowerLeft.x - 0.5f) * size.x, (lowerLeft.y - 0.5f) * size.y};
  const engine::Vector2 b{(upperRight.x - 0.5f) * size.x, (upperRight.y - 0.5f) * size.y};
  f->transform()->SetLocalPosition({(a.x + b.x) / 2.f, (a.y + b.y) / 2.f, 0.f});
  f->set_size_delta({b.x - a.x, b.y - a.y});
}

void Panel_PaintMinMap::OnAfterHide(const LV_WindowParamPtr&) {
  if (engine::RawImage* view = pic.Get()) LV_PicExtension::SetTexture(view, nullptr);
}
