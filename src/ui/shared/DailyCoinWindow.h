#pragma once

// What the coin helper asks of the coin window, which belongs to the home family and opens by class name
// ("Panel_DailyCoin"): the window component implements this contract.
class IDailyCoinWindow {
 public:
  virtual ~IDailyCoinWindow() = default;
  // The watch-ad page (a rewarded video for coins).
  virtual void ShowShopBackFreeCoinWindow() = 0;
  // The final page with the free-coin video's amount, which the caller has already added.
  virtual void ShowNormalCoinGet() = 0;
  // The daily double page.
  virtual void CheckWindowShow() = 0;
};
