/*
 * Fills in the price and the ad token balance just before the window shows, after the base class
 * has prepared it.
 */
#include "paint_ui/windows/Panel_WatchAdToUnlockGalleryWall.h"

#include <string>

#include "content/catalogue/DataHelper.h"
#include "engine/canvas/text.h"
#include "engine/core/log.h"

void Panel_WatchAdToUnlockGalleryWall::OnBeforeShow(const LV_WindowParamPtr& showData) {
  Panel_UseCoinTip::OnBeforeShow(showData);
  const int* price = showData ? showData->Get<int>(LV_WindowParam::KeyCoin) : nullptr;
  if (!price) LOG_WARNING("Panel_WatchAdToUnlockGalleryWall: opened without a whole number \"coin\"; showing 0");
  // A missing bag or value gives 0 instead of keeping the last price; a price of 3 shows as "x3".
  coin = price ? *price : 0;
  if (engine::Text* t = useCoinText.Get()) t->set_text("x" + std::to_string(coin));
  if (engine::Text* t = currentCoinText.Get()) t->set_text(std::to_string(DataHelper::GetAdToken()));
}
