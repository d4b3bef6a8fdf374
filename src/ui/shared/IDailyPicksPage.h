#pragma once

namespace engine {
class SceneObject;
}

// The discovery tab's daily-picks page as the tab that hosts it sees it (the page and the tab belong to different
// screen families): built once, refreshed before every show of the tab.
class IDailyPicksPage {
 public:
  virtual ~IDailyPicksPage() = default;
  virtual void PanelInit() = 0;
  virtual void OnBeforeShow() = 0;

  // The first component of the object that is such a page, or null (also for a null object).
  static IDailyPicksPage* Of(engine::SceneObject* object);
};
