#pragma once

#include <string>

#include "framework/SceneSingleton.h"

// Measures the seconds spent painting each picture and adds them to the picture's record in the player save
// (its used time). The analytics start and exit events drive it through the analytics environment, whose painting
// clock entries it takes on at its start-up; time in the background is never counted. Each stretch adds its own whole
// seconds (59.9 s adds 59); going to the background ends the stretch once, however often the pause is reported, and
// an end while the app is away adds nothing, so no second is counted twice. Its pause hook runs before the data
// saver's pause save, which therefore writes the stretch. Main thread.
class GlobalClockMgr : public SceneSingleton<GlobalClockMgr> {
 public:
  bool Painting = false;
  std::string current_picName;
  double start_timeSpane = 0;  // real seconds since the app started, at the start of the current stretch

  void OnSaveTime2StartImage(const std::string& picName);
  // Ends the current stretch of picName and answers its total painting seconds (0 for another picture than the
  // current one, or one without a record in the player save).
  int OnSaveTime2EndImage(const std::string& picName);

  void OnApplicationPause(bool paused) override;

 protected:
  void OnInit() override;

 private:
  bool m_InBackground = false;  // the stretch was ended by the pause; nothing is counted until the return
};
