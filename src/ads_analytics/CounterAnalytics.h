#pragma once

#include <string>

// What the threshold analytics send for the counters of the data layer's statistics agent: the remote lists
// (AnalyticsEnvironment::firebaseInts) decide which values count, and each goes out as an hour-gated plain event.
struct CounterAnalytics {
  // The first value of the remote list equal to count, sent as the gated "<name>_<value>".
  static void CounterReached(const std::string& listKey, int count, const std::string& name,
                             const std::string& configKey);
  // At most one minute mark of "image_paint_time" crossed between the two day totals.
  static void PaintTimeAdvanced(float secondsBefore, float secondsAfter);
  // The finished-picture user properties, for a picture the player save knows.
  static void PictureFinished(const std::string& picNameID);
  // The finished pictures of the save as user properties, one class every half second.
  // False when there was no player save to count (nothing sent).
  [[nodiscard]] static bool FinishedPicturesPatch();
};
