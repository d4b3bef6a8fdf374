#pragma once

#include <memory>
#include <vector>

#include "daily_story_events/activity/FaceBookSinglePage.h"
#include "engine/canvas/scroll_rect.h"
#include "engine/core/behaviour.h"
#include "engine/core/handle.h"
#include "storage/Remote_FaceBookActivityInfo.h"
#include "ui/lists/AdsorbSrToolArgs.h"
#include "ui/shared/IGameMainPanel.h"

struct SaveGameDataCheckPointArgs;

// The main window's Activity tab: a column of cards, one per open entry of the social-page activity list that the
// remote configuration left in the player save. The list is taken at the first show that finds one and kept for
// the run; every show reloads the cards' pictures.
class FaceBookActWindow : public engine::Behaviour, public IGameMainPanel {
 public:
  static inline engine::Handle<FaceBookActWindow> instance;
  static inline float IPXAdd_paddingHead = 0.f;
  static inline float IPXAdd_paddingTaild = 0.f;

  engine::Handle<engine::ScrollRect> FaceBookScrollRect;
  engine::Handle<FaceBookSinglePage> m_singleFaceBookPageTemplate;
  std::vector<engine::Handle<FaceBookSinglePage>> m_runtimePage;
  std::shared_ptr<Remote_FaceBookActivityInfo> runtimeFacebookInfo;

  void PanelInit() override;
  void SetToTop() override {}
  void OnPanelInitEnd() override {}
  void OnBeforeShow() override;
  void OnAfterShow() override {}
  void OnBeforeHide() override {}
  void OnAfterHide() override {}
  void OnPanelDestory() override {}
  GameMainPanelType GetGameMainPanelType() const override { return GameMainPanelType::FaceBookAct; }

  void ProcessRemoteFaceBookActivity(const Remote_FaceBookActivityInfo& info);

  // Kept from the common panel shape; they do nothing here.
  void SetUpItems() {}
  void OnIDChangeToSetItem(const AdsorbSrToolArgs&) {}
  void SetSingleItem(int, int, bool) {}
  void SetItems() {}
  void CheckGameMainRedPoint() {}
  void CheckEventItemsShow() {}
  void RecordItemsShow(const SaveGameDataCheckPointArgs&) {}
  // Insets the list by the bars (175 each way, 88 more with a notch); nothing calls it.
  void CheckToSetSizeByIPhoneX();
};
