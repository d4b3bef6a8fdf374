/*
 * Holds compile-time constants with no per-object state, so no instance is needed and a changed
 * number takes effect once the code using it is rebuilt.
 */
#pragma once

// The fixed economy numbers.
struct StaticConfig {
  static constexpr int hintCoin = 50;
  static constexpr int saveCoin = 50;
  static constexpr int editCoin = 50;
  static constexpr int bucketCoin = 150;
  static constexpr int beginCoin = 600;
  static constexpr int beginToken = 3;
  static constexpr int DailyCoinGift = 50;
  static constexpr int WatchAdCoinGift = 80;
  static constexpr int WatchAdCoinGiftLimitTime = 80;
  static constexpr float HintTipCD = 4.0f;
  static constexpr float HintPintedTime = 10.0f;
};
