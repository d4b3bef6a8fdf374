#pragma once

#include "engine/canvas/canvas.h"
#include "engine/canvas/event_system.h"
#include "engine/core/behaviour.h"
#include "engine/core/handle.h"

// The bottom layer of every window: the window's own canvas and its raycaster. It overrides the engine's
// life-cycle callbacks with empty bodies so that every layer above can chain to them.
class LV_AWindowComp : public engine::Behaviour {
 public:
  engine::Canvas* panelCanvas() const { return m_PanelCanvas.Get(); }
  engine::GraphicRaycaster* panelRaycaster() const { return m_PanelRaycaster.Get(); }

  // Takes the canvas of the window's own object (warns when there is none: the window then works but cannot be
  // ordered by depth) and its raycaster, adding one when the canvas has none.
  void CheckComponent();

  void Awake() override {}
  void Start() override {}
  void OnEnable() override {}
  void OnDisable() override {}
  void Update() override {}
  void LateUpdate() override {}
  void OnDestroy() override {}

 private:
  engine::Handle<engine::Canvas> m_PanelCanvas;
  engine::Handle<engine::GraphicRaycaster> m_PanelRaycaster;
};
