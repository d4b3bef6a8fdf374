#pragma once

#include "engine/core/behaviour.h"
#include "ui/shared/IGameMainPanel.h"

// The "My Painting" tab in its least form: the tab slides in and out with its title, and its first set-up writes
// one log line. The lists of pictures in progress and finished come with the full tab.
class DrawedWindow : public engine::Behaviour, public IGameMainPanel {
 public:
  static constexpr const char* kLeastForm = "least_form::DrawedWindowWithoutLists";

  void PanelInit() override;
  void SetToTop() override {}
  void OnPanelInitEnd() override {}
  void OnBeforeShow() override {}
  void OnAfterShow() override {}
  void OnBeforeHide() override {}
  void OnAfterHide() override {}
  void OnPanelDestory() override {}
  GameMainPanelType GetGameMainPanelType() const override { return GameMainPanelType::Mine; }
};
