#pragma once

#include "engine/canvas/text.h"
#include "home/discovery/DiscoveryPictureCell.h"
#include "home/discovery/PictureData2Daily.h"

// A cell of the daily-picks grid; it may carry the day of the month its picture stands for.
class DailyPicItem : public DiscoveryPictureCell {
 public:
  engine::Handle<engine::Text> dayText;

  // No entry or a placeholder hides the cell.
  void SetItem(const PictureData2Daily* info, bool bigTexture);

 protected:
  const char* AnalyticsPos() const override { return "jingpin_daily"; }
};
