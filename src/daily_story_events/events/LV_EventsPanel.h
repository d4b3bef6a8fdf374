#pragma once

#include <memory>
#include <string>
#include <vector>

#include "content/configuration/EventConfig.h"
#include "daily_story_events/events/LV_EventsItem.h"
#include "engine/core/behaviour.h"
#include "engine/core/scoped_connection.h"
#include "engine/core/handle.h"
#include "engine/core/scene_object.h"
#include "ui/lists/AdsorbSrToolArgs.h"
#include "ui/lists/LV_AttachSRTool.h"
#include "ui/shared/IGameMainPanel.h"

struct SaveGameDataCheckPointArgs;
struct FBEventDataLoadFinishArgs;

// The events tab: the runtime event list as square cards in a recycled column of four, "new" until the tab has
// been seen with them, each opening its event's social-page link; a placeholder with the social page's own link
// when there is none. The ids seen are kept in the preference "NewEventWindow_HasShownIDs" (joined with ","),
// written at every save checkpoint.
class LV_EventsPanel : public engine::Behaviour, public IGameMainPanel {
 public:
  static constexpr const char* kShownIdsKey = "NewEventWindow_HasShownIDs";
  static constexpr int kPoolSize = 4;
  static constexpr float kSpacing = 50.f;
  static inline engine::Handle<LV_EventsPanel> instance;

  engine::Handle<LV_AttachSRTool> downSr;
  std::vector<engine::Handle<LV_EventsItem>> items;
  std::shared_ptr<EventConfigData> evenDatas;  // null: no event list
  float topAdd = 0.f, tailAdd = 0.f;
  std::vector<std::string> hasShownEventIds;
  bool showNew = false;
  engine::Handle<engine::SceneObject> noneDataObj;

  void PanelInit() override;
  void SetToTop() override;
  void OnPanelInitEnd() override {}
  void OnBeforeShow() override;
  void OnAfterShow() override { CheckEventItemsShow(); }
  void OnBeforeHide() override {}
  void OnAfterHide() override {}
  void OnPanelDestory() override {}
  GameMainPanelType GetGameMainPanelType() const override { return GameMainPanelType::Activity; }

  void RefreshAll(const std::shared_ptr<EventConfigData>& allConfigs);
  void OnFBEventDataLoadFinish(const FBEventDataLoadFinishArgs& args);
  void OnIDChangeToSetItem(const AdsorbSrToolArgs& args);
  void RecordItemsShow(const SaveGameDataCheckPointArgs& args);
  void CheckToSetSizeByIPhoneX();
  void SetItems();
  void SetSingleItem(int itemIndex, int itemID, bool showNewMark);
  void CheckGameMainRedPoint();
  void CheckEventItemsShow();

  // The seen ids of a stored text: its non-empty pieces between commas.
  static std::vector<std::string> ParseShownIds(const std::string& text);
  static std::string JoinShownIds(const std::vector<std::string>& ids);

  void OnDestroy() override;

 private:
  void SetUpItems();
  int EventCount() const { return evenDatas ? static_cast<int>(evenDatas->configs.size()) : 0; }
  std::vector<engine::ScopedConnection> m_connections;  // dropped with the panel
};
