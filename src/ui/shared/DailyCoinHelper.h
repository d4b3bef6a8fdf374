#pragma once

#include <cstdint>
#include <string>

// The road of every "not enough coins": the coin window by class name, on the page the caller needs.
class DailyCoinHelper {
 public:
  static constexpr const char* kWindow = "Panel_DailyCoin";
  // The preference holding the time of the last daily gift: whole seconds since 1970-01-01 00:00 local time.
  static constexpr const char* kLastDailyGiftKey = "DailyCoin_LastDailyGiftTime";
  static constexpr std::int64_t kDailySeconds = 12 * 60 * 60;

  // The watch-ad page; `from` travels as the show's data ("game", "gallery wall").
  static void ShowShopBackFreeCoinWindow(const std::string& from);
  // The final page after the gallery's free-coin video has added its coins.
  static void ShowNormalCoinWindow();
  // The daily double page, at most every 12 hours and never for a new player. No screen calls it in this version.
  static void CheckDailyWindow();
};
