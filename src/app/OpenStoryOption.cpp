/*
 * Opens the detail window of a named story once the main window is usable. The readiness test is
 * public and also gates the developer views and the event reward.
 */
#include "app/OpenStoryOption.h"

#include <memory>

#include "content/catalogue/DataHelper.h"
#include "daily_story_events/stories/LVWindow_StoryDetail.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "ui/LV_AWindow.h"
#include "ui/UIManager.h"

bool OpenStoryOption::MainWindowShown() {
  const UIManager* windows = UIManager::InstanceNotAutoCreate();
  const LV_AWindow* main = windows ? windows->FindWindow("GameMainWindow") : nullptr;
  // A shown but locked main window does not count as ready, so callers go on waiting until the
  // lock is released.
  return main && main->IsShown() && !main->IsLock();
}

void OpenStoryOption::Arm() const {
  if (storyName.empty()) return;
  auto id = std::make_shared<int>(0);
  const std::string name = storyName;
  *id = engine::Engine::AddPhaseHandler(engine::FramePhase::Input, [id, name] {
    if (!MainWindowShown()) return;
    engine::Engine::RemovePhaseHandler(*id);
    // The lookup serves the warning only; ShowView is called with the name either way.
    if (!DataHelper::GetStory(name)) LOG_WARNING("--open-story: no story book is named '" + name + "'");
    LOG_INFO("--open-story: opening '" + name + "' as the story banner's tap would");
    LVWindow_StoryDetail::ShowView(true, name);
  });
}
