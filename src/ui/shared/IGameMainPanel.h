#pragma once

#include "framework/hubs/HubEnums.h"

namespace engine {
class SceneObject;
}

// The slide flag of the main window's tabs, kept here so that the list cells of every family can read it: true
// while an animated tab switch runs, and cells ignore taps meanwhile. The main window names it isTweeningPanel.
struct GameMainTabSlide {
  static inline bool isTweeningPanel = false;
};

// The contract of a tab panel of the main window. A panel is a component on a full-screen rectangle; the window
// finds the contract on that rectangle's object. PanelInit and OnPanelInitEnd run once, OnPanelDestory once at the
// end; the show and hide hooks run at every tab switch. The type is constant for a panel.
class IGameMainPanel {
 public:
  virtual ~IGameMainPanel() = default;
  virtual void PanelInit() = 0;
  virtual void SetToTop() = 0;
  virtual void OnPanelInitEnd() = 0;
  virtual void OnBeforeShow() = 0;
  virtual void OnAfterShow() = 0;
  virtual void OnBeforeHide() = 0;
  virtual void OnAfterHide() = 0;
  virtual void OnPanelDestory() = 0;
  virtual GameMainPanelType GetGameMainPanelType() const = 0;

  // The first component of the object that is a tab panel, or null (also for a null object).
  static IGameMainPanel* Of(engine::SceneObject* object);
};
