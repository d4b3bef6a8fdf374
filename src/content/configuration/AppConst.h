#pragma once

// Constants the catalogue and the player data share.
struct AppConst {
  static constexpr int kDataVersion = 0;
  static constexpr const char* kEventPicClass = "Facebook3333";
  static constexpr const char* kBonusPicClass = "Bonus";
};

// The crash-report start-up hook. Crash reports go nowhere on the desktop, so it does nothing.
struct CrashReportHelper {
  static void Init() {}
};
