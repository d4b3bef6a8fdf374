#pragma once

#include <memory>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/handle.h"
#include "engine/core/scoped_connection.h"
#include "engine/render/material.h"
#include "engine/render/rect.h"
#include "engine/render/render_target.h"

struct MinimapStateChangedArgs;
struct PrePaintInitFinishArgs;
struct ExitPaintArgs;
class LV_DrawMgr;

// An overview of the whole picture as painted so far, in a render target redrawn whenever paint is uploaded, and
// after every view change the announcement whether it should show (the picture scaled at least scaleThreshold),
// with the visible part of the picture. A paint screen listens to onMinimapStateChanged; nothing is drawn on screen
// here. Sits on the picture root next to the gesture controller, made after the paint manager. Main thread.
class LV_DrawMinimap : public engine::Behaviour {
 public:
  static constexpr const char* kTargetName = "PaintMinimapRT";

  int sizeW = 256;
  float scaleThreshold = 3;

  // The overview's height for a picture: paintHeight / paintWidth x width, to the nearest integer, halves to even.
  static int OverviewHeight(int sizeW, int paintWidth, int paintHeight);

  const engine::RenderTargetPtr& GetMinimapTexture() const { return m_MinimapRT; }
  void ClearMinimapTexture();
  // The part of the picture the main camera shows, in picture units 0..1 (beyond them where the screen shows more).
  engine::Rect CalcViewportInPicRenderer() const;
  // Overview redraws so far (diagnostics, tests).
  int redrawCount() const { return m_Redraws; }

  void Awake() override;
  void OnDestroy() override;

 private:
  void OnPrePaintInitFinish(std::shared_ptr<PrePaintInitFinishArgs> args);
  void OnExitPaint(std::shared_ptr<ExitPaintArgs> args);
  void OnApplyPaint();
  void OnAfterDragCtrlUpdate();
  void Announce(bool isShow);
  void ReleaseTarget();

  engine::MaterialPtr m_MinimapMat;
  engine::RenderTargetPtr m_MinimapRT;
  bool m_IsFillMaterialData = false;
  std::shared_ptr<MinimapStateChangedArgs> m_MinimapStateChangedArgs;
  std::vector<engine::ScopedConnection> m_Connections;
  engine::Handle<LV_DrawMgr> m_Mgr;
  int m_Redraws = 0;
};
