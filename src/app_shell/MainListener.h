#pragma once

#include <vector>

#include "engine/core/scoped_connection.h"
#include "framework/LVSingleton.h"

// The app-level listener: opens the start-up window when the data load begins, keeps the list of entered
// pictures across save check points and sets up the activity record. Set up by its first Instance() (the game
// manager's start-up); a world reset deletes it, so the next start of the app sets up a fresh one.
class MainListener : public LVSingleton<MainListener> {
 public:
  static constexpr const char* kStartUpWindow = "Panel_PreLoading_New";

  // A run without the screens (the headless paint run) has no start-up window to open.
  bool showsStartUpWindow = true;

  // The remote resume switch was on and an unfinished picture was recorded when this listener was set up.
  bool isCanRecovery = false;

  // Stores the ids of the entered pictures (UIAction::ClickedPicNameLists) under "RecordPicName" as a JSON array.
  static void SaveRecordPicNames();

 protected:
  void OnInit() override;

 private:
  std::vector<engine::ScopedConnection> m_connections;
};
