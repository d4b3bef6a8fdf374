#pragma once

#include "engine/core/scoped_connection.h"
#include "framework/SceneSingleton.h"

// The daily push: once the start-up data is loaded it asks the player save for the planned reminder (hour and text
// chosen from the player's login habits) and hands it to the SDK manager, whose host side schedules it. Created by
// the SDK manager's start. Main thread.
class PushManager : public SceneSingleton<PushManager> {
 public:
  static constexpr const char* kTitle = "Brimvale";

  // Makes and starts the manager (the SDK manager's start calls it through the analytics environment).
  static void Create();

 protected:
  void OnInit() override;
  // The object's memory may outlive its destruction until the frame ends: the subscription goes here.
  void OnDestroy() override;

 private:
  void SendPlannedPush();

  engine::ScopedConnection m_DataInitFinish;
};
