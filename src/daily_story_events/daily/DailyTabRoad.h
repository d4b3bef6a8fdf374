#pragma once

#include <memory>

#include "engine/core/date_time.h"
#include "engine/core/handle.h"
#include "engine/core/scoped_connection.h"

class LV_DailyPanel;
class IDailySource;

// The daily tab's road, turned on by a developer flag: once the data is loaded it builds the tab (its lists over
// the source's day, held at the last configured day), then every frame advances the source's clock and, when the
// source passes the day the lists were built for, judges the reward again and builds the new day.
class DailyTabRoad {
 public:
  // Starts the road for the running app over its tab; a second call does nothing. False (one log line) when
  // there is no daily agent, it holds no records, or there is no tab.
  [[nodiscard]] static bool Start(LV_DailyPanel* tab);
  static void Stop();
  // The road of the running app (null before Start).
  static DailyTabRoad* Current();

  // Builds the tab over a source, once: the reveal handlers, both lists, the first day. False without a tab.
  [[nodiscard]] bool Build(LV_DailyPanel* tab, IDailySource* source);
  // The new-day step: when the source's day has passed the built day, rebuilds (and re-shows a shown tab).
  void CheckNewDay();
  // The day the lists stand for.
  engine::DateTime BuiltDay() const { return m_builtDay; }
  bool IsBuilt() const { return m_built; }

 private:
  void Refresh(bool judgeReward);
  void Tick();

  LV_DailyPanel* Tab() const;
  engine::Handle<LV_DailyPanel> m_tab;
  bool m_built = false;
  engine::DateTime m_builtDay;
  std::unique_ptr<IDailySource> m_ownSource;
  IDailySource* m_source = nullptr;
  int m_phaseHandler = -1;
  engine::ScopedConnection m_timeUp;
};
