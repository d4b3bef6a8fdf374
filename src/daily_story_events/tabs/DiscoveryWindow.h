#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/handle.h"
#include "engine/core/scene_object.h"
#include "ui/lists/AdsorbSrToolArgs.h"
#include "ui/shared/IGameMainPanel.h"

struct SaveGameDataCheckPointArgs;

// The main window's Explore tab: hosts the daily-picks page and hands it the panel calls it needs. The template
// also holds the top-100 and artist pages, which this tab never sets up or calls.
class DiscoveryWindow : public engine::Behaviour, public IGameMainPanel {
 public:
  static inline engine::Handle<DiscoveryWindow> instance;

  engine::Handle<engine::SceneObject> m_DailyPicPage;
  engine::Handle<engine::SceneObject> m_Top100PicPage;
  engine::Handle<engine::SceneObject> m_Top100PicPage2;
  engine::Handle<engine::SceneObject> m_ArtistPage;
  engine::Handle<engine::SceneObject> m_ArtistSecondPage;

  void PanelInit() override;
  void SetToTop() override {}
  void OnPanelInitEnd() override {}
  void OnBeforeShow() override;
  void OnAfterShow() override {}
  void OnBeforeHide() override {}
  void OnAfterHide() override {}
  void OnPanelDestory() override {}
  GameMainPanelType GetGameMainPanelType() const override { return GameMainPanelType::Discovery; }

  // Kept from the common panel shape; they do nothing here.
  void SetUpItems() {}
  void OnIDChangeToSetItem(const AdsorbSrToolArgs&) {}
  void SetSingleItem(int, int, bool) {}
  void SetItems() {}
  void CheckGameMainRedPoint() {}
  void CheckEventItemsShow() {}
  void RecordItemsShow(const SaveGameDataCheckPointArgs&) {}
  // Asks the notch test and changes nothing (it answers false on this platform).
  void CheckToSetSizeByIPhoneX();
};
