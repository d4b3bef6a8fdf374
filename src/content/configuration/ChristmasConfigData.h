#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "content/catalogue/IPicData.h"
#include "engine/core/date_time.h"

// One item set of the Christmas activity. Empty lists stand for none.
struct ChristmasConfig {
  int32_t c_id = -1;
  int32_t c_order = -1;
  std::string configID;
  std::vector<std::string> picNameIDs;
  std::string configClass;
  std::vector<std::string> collections;  // the items the activity gives
  std::vector<std::string> keys;         // the items it needs
  engine::DateTime validDate;
  engine::DateTime endDate;
};

// A picture of the Christmas activity. Its files live in the Christmas folder of the content network.
class ChristmasPicConfig : public IPicData {
 public:
  int32_t c_id = -1;
  int32_t c_order = -1;
  std::string picNameID;
  std::string picClassName;

  const std::string& GetPicNameID() const override { return picNameID; }
  bool GetIsLocal() const override { return false; }
  PicDataType GetPicDataType() const override { return PicDataType::Christmas; }
  const std::string& GetClassName() const override { return picClassName; }
  int GetColorReplacementType() const override { return -1; }
  bool IsEventPic() const override { return false; }
  bool IsSpecialPic() const override { return false; }
  bool GetIsWallpaper() const override { return false; }
};

// A global text of the activity: text 1 holds its start date, text 2 its end date.
struct ChristmasMetaData {
  int32_t c_id = -1;
  std::string c_text;
};

// The Christmas activity of one download. Records are shared with the agent's lookups, which keep the first
// record of every key across loads.
struct ChristmasConfigData {
  std::vector<std::shared_ptr<ChristmasConfig>> configs;
  std::vector<std::shared_ptr<ChristmasPicConfig>> pics;
  std::vector<std::shared_ptr<ChristmasMetaData>> metaDatas;
};
