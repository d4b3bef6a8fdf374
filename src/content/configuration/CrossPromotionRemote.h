#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/io/codec/json.h"

// The cross-promotion banner's remote record (JSON keys are the field names).
struct CrossPromotionRemote {
  std::string android_url;
  std::string android_languages;  // language member names separated by ","
  bool android_open = false;
  std::string ios_languages;
  std::string ios_url;
  bool ios_open = false;
  bool open_condition_finishCount = false;
  int condition_finishCount = 0;
  bool open_condition_days = false;
  int condition_days = 0;
  int check_open_promotionMin = 0;
  int check_close_promotionMin = 0;
  std::string big_banner_promotin_icon;
  std::string small_promotion_icon;
  bool open_big_banner_promotin_icon = false;
  bool open_small_promotion_icon = false;

  // An empty text gives none; a text that is not such a record throws std::runtime_error with the reason.
  static std::optional<CrossPromotionRemote> FromJson(std::string_view text);
  // Whether one of the android languages, lower-cased and trimmed, is the given language name.
  bool ShowsInLanguage(std::string_view language) const;

  BRIMVALE_JSON(CrossPromotionRemote, android_url, android_languages, android_open, ios_languages, ios_url, ios_open,
                open_condition_finishCount, condition_finishCount, open_condition_days, condition_days,
                check_open_promotionMin, check_close_promotionMin, big_banner_promotin_icon, small_promotion_icon,
                open_big_banner_promotin_icon, open_small_promotion_icon)
};
