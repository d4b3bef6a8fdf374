#include "app/OpenTabOption.h"

#include <array>
#include <memory>
#include <utility>

#include "app/DailyTabOption.h"
#include "content/catalogue/DataManager.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "home/windows/GameMainWindow.h"
#include "ui/UIManager.h"

namespace {

constexpr std::array<std::pair<const char*, GameMainPanelType>, 7> kTypes = {{
    {"Gallery", GameMainPanelType::Gallery},
    {"Daily", GameMainPanelType::Daily},
    {"Mine", GameMainPanelType::Mine},
    {"Activity", GameMainPanelType::Activity},
    {"Story", GameMainPanelType::Story},
    {"Discovery", GameMainPanelType::Discovery},
    {"FaceBookAct", GameMainPanelType::FaceBookAct},
}};

bool MainWindowReady() {
  const DataManager* data = DataManager::InstanceNotAutoCreate();
  const UIManager* windows = UIManager::InstanceNotAutoCreate();
  const GameMainWindow* main = GameMainWindow::instance();
  return data && data->isDone() && windows && windows->FindWindow("Panel_PreLoading_New") == nullptr && main &&
         main->IsShown();
}

}  // namespace

std::optional<GameMainPanelType> OpenTabOption::ParseType(const std::string& name) {
  for (const auto& [n, t] : kTypes)
    if (name == n) return t;
  return std::nullopt;
}

bool OpenTabOption::Prepare() const {
  if (typeName.empty()) return true;
  const std::optional<GameMainPanelType> type = ParseType(typeName);
  if (!type) return false;
  GameMainWindow::extraPanelTypes.push_back(*type);
  if (*type == GameMainPanelType::Daily) PrepareDailyTab();
  return true;
}

void OpenTabOption::Arm() const {
  if (typeName.empty()) return;
  const std::optional<GameMainPanelType> type = ParseType(typeName);
  if (!type) return;
  auto id = std::make_shared<int>(0);
  const GameMainPanelType t = *type;
  const std::string name = typeName;
  *id = engine::Engine::AddPhaseHandler(engine::FramePhase::Input, [id, t, name] {
    if (!MainWindowReady()) return;
    engine::Engine::RemovePhaseHandler(*id);
    if (t == GameMainPanelType::Daily && !StartDailyTab()) return;
    GameMainWindow* main = GameMainWindow::instance();
    if (!main || !main->ChangeSelectPanel(t, nullptr, false, true)) {
      LOG_WARNING("--open-tab: the main window has no '" + name + "' tab to select");
      return;
    }
    LOG_INFO("--open-tab: selected the '" + name + "' tab");
  });
}
