#pragma once

#include <memory>

#include "engine/canvas/rect_transform.h"
#include "engine/core/handle.h"
#include "engine/core/vector.h"
#include "engine/render/rect.h"
#include "engine/render/texture.h"
#include "ui/LV_AWindow.h"

namespace engine {
class RawImage;
}  // namespace engine
class LV_CornerRadius_Rectangle;
struct MinimapStateChangedArgs;
struct PreFinishAllPaintArgs;

// The whole picture small, with a frame around the part in view, while the picture is zoomed in. Driven by the
// paint engine's minimap state (OnMinimapStateChanged); it closes itself when the picture is about to be finished.
class Panel_PaintMinMap : public LV_AWindow {
 public:
  engine::Handle<engine::RectTransform> Root;
  engine::Handle<engine::RawImage> pic;
  engine::Handle<engine::RectTransform> frame;

  engine::Vector2 orginRootSize() const { return orgin_RootSize; }

  // Shows (or hides) the window for the paint engine's minimap state.
  static void OnMinimapStateChanged(const std::shared_ptr<MinimapStateChangedArgs>& args);
  static void HideView();
  // The instance last shown (null before).
  static Panel_PaintMinMap* instance() { return panel_PaintMinMap.Get(); }

  // The root takes the texture's proportions inside the size it was made with.
  void SetPicTxture(const std::shared_ptr<engine::Texture>& texture);
  // The frame over the part of the picture between two corners in texture coordinates (0 to 1).
  void ShowFrame(engine::Vector2 lowerLeft, engine::Vector2 upperRight);

 protected:
  void OnInitProperty(UIWindowProperty& property) override;
  void OnInit() override;
  void OnAfterHide(const LV_WindowParamPtr& hideData) override;
  void OnDestroyWindow() override;

 private:
  void OnPreFinishAllPaint(std::shared_ptr<PreFinishAllPaintArgs> args);

  static inline engine::Handle<Panel_PaintMinMap> panel_PaintMinMap;
  engine::Vector2 orgin_RootSize;
  engine::Handle<LV_CornerRadius_Rectangle> uICornerRadius_Rectangle;
  bool m_isSubscribed = false;
};
