/*
 * Turns a tab name into a panel type and gets that tab selected in two stages. Prepare puts the
 * type on the static list GameMainWindow::extraPanelTypes, and Arm registers an input-phase
 * handler that waits for the main window and then switches once. Both do nothing when no type is
 * set.
 */
#include "app/OpenTabOption.h"

#include <algorithm>
#include <array>
#include <memory>
#include <utility>

#include "app/DailyTabOption.h"
#include "app/OpenStoryOption.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "home/windows/GameMainWindow.h"

namespace {

// Parse, NameOf and Names all read this table, so a new tab needs one row here and a larger array
// size.
constexpr std::array<std::pair<const char*, GameMainPanelType>, 7> kTabs = {{
    {"Gallery", GameMainPanelType::Gallery},
    {"Daily", GameMainPanelType::Daily},
    {"Mine", GameMainPanelType::Mine},
    {"Activity", GameMainPanelType::Activity},
    {"Story", GameMainPanelType::Story},
    {"Discovery", GameMainPanelType::Discovery},
    {"FaceBookAct", GameMainPanelType::FaceBookAct},
}};

}  // namespace

// The match is exact and case-sensitive: "Daily" gives a type, "daily" gives nullopt.
std::optional<GameMainPanelType> OpenTabOption::Parse(std::string_view name) {
  for (const auto& [n, t] : kTabs)
    if (name == n) return t;
  return std::nullopt;
}

const char* OpenTabOption::NameOf(GameMainPanelType type) {
  for (const auto& [n, t] : kTabs)
    if (t == type) return n;
  return "?";
}

std::string OpenTabOption::Names() {
  std::string out;
  for (const auto& [n, t] : kTabs) out += (out.empty() ? "" : ", ") + std::string(n);
  return out;
}

void OpenTabOption::Prepare() const {
  if (!type) return;
  auto& extra = GameMainWindow::extraPanelTypes;
  // The search keeps a repeated call from listing the type twice.
  if (std::find(extra.begin(), extra.end(), *type) == extra.end()) extra.push_back(*type);
  if (*type == GameMainPanelType::Daily) PrepareDailyTab();
}

void OpenTabOption::Arm() const {
  if (!type) return;
  // The handler must know its own id to remove itself, but the id exists only once AddPhaseHandler
  // returns, hence the shared int filled in afterwards.
  auto id = std::make_shared<int>(0);
  const GameMainPanelType tab = *type;
  *id = engine::Engine::AddPhaseHandler(engine::FramePhase::Input, [id, tab] {
    GameMainWindow* main = GameMainWindow::instance();
    // Returning here leaves the handler registered, so the check is repeated at the next input
    // phase.
    if (!main || !OpenStoryOption::MainWindowShown()) return;
    engine::Engine::RemovePhaseHandler(*id);
    // The daily road builds its tab over the agent first; without daily records the tab is not selected.
    if (tab == GameMainPanelType::Daily && !StartDailyTab()) return;
    if (!main->ChangeSelectPanel(tab, nullptr, false, true))
      LOG_WARNING(std::string("--open-tab: the main window has no tab ") + NameOf(tab));
    else LOG_INFO(std::string("--open-tab: ") + NameOf(tab) + " selected");
  });
}
