/*
 * Maps the names accepted by --dev-view to functions that open a view, and opens the chosen one
 * once the main window is shown. Prepare has to run before the app starts and Arm afterwards waits
 * frame by frame, then calls Open, which looks the name up in the same table as Known and Names.
 */
#include "app/DevViewOption.h"

#include <array>
#include <functional>
#include <memory>
#include <utility>

#include "app/DailyTabOption.h"
#include "app/OpenStoryOption.h"
#include "daily_story_events/activity_list/ActivityListDevHost.h"
#include "daily_story_events/daily/DailyScrollViewDevHost.h"
#include "daily_story_events/rewards/FindNoticeDevView.h"
#include "daily_story_events/stories/StoryBookRowsView.h"
#include "engine/core/engine.h"
#include "engine/canvas/canvas.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "framework/GameUtil.h"

namespace {

// The lambdas in the table capture nothing, so they convert to plain function pointers and the
// table can be constexpr.
struct DevView {
  const char* name;
  bool (*open)();
};

// One line a view.
constexpr std::array<DevView, 4> kViews = {{
    {StoryBookRowsView::kName, [] { return StoryBookRowsView::Show() != nullptr; }},
    {"DailyScrollView",
     [] {
       // The view is built under the UI root canvas; without one the entry returns false and Open
       // logs the failure.
       engine::Canvas* canvas = GameUtil::GetUIRootCanvas();
       return canvas && ShowDailyScrollViewDevView(canvas->sceneObject()->transform());
     }},
    {FindNoticeDevView::kName, [] { return FindNoticeDevView::Show() != nullptr; }},
    {"Windowactivity",
     [] {
       engine::Canvas* canvas = GameUtil::GetUIRootCanvas();
       return canvas && ShowActivityListDevView(canvas->sceneObject()->transform()) != nullptr;
     }},
}};

// The match is exact and case-sensitive. The pointer returned stays valid, as the table lasts for
// the whole program.
const DevView* Find(std::string_view name) {
  for (const DevView& v : kViews)
    if (name == v.name) return &v;
  return nullptr;
}

}  // namespace

bool DevViewOption::Known(std::string_view name) { return Find(name) != nullptr; }

std::string DevViewOption::Names() {
  std::string out;
  for (const DevView& v : kViews) out += (out.empty() ? "" : ", ") + std::string(v.name);
  return out;
}

bool DevViewOption::Open(std::string_view name) {
  const DevView* view = Find(name);
  if (!view) {
    LOG_WARNING("--dev-view: no view is named '" + std::string(name) + "'");
    return false;
  }
  if (!view->open()) {
    LOG_WARNING("--dev-view: the view " + std::string(name) + " could not be opened");
    return false;
  }
  LOG_INFO("--dev-view: " + std::string(name) + " opened");
  return true;
}

void DevViewOption::Prepare() const {
  if (name == "DailyScrollView") PrepareDailyTab();  // the older grid reads the daily agent
}

void DevViewOption::Arm() const {
  // Checked here, or Open would warn about an unknown view with an empty name.
  if (name.empty()) return;
  // The handler needs its own id to remove itself, but the id is known only after AddPhaseHandler
  // returns. The shared int lets the lambda read the value stored later.
  auto id = std::make_shared<int>(0);
  const std::string view = name;
  *id = engine::Engine::AddPhaseHandler(engine::FramePhase::Input, [id, view] {
    if (!OpenStoryOption::MainWindowShown()) return;
    // Removed before opening, so a view that fails to open is not tried again on the next frame.
    engine::Engine::RemovePhaseHandler(*id);
    (void)Open(view);
  });
}
