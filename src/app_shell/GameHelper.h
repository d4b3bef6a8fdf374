#pragma once

// The facade of the app's platform actions (store rating, mail, sharing, social links, temporary files).
struct GameHelper {
  // Empties the temporary folder and the video caches (every start).
  static void ClearTempCacheFile();
};
