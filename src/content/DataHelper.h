#pragma once

#include <string>

#include "content/IPicData.h"
#include "engine/core/date_time.h"

class PictureData;

// The static data facade every screen queries. Answers neutral values while the data registry does not exist.
struct DataHelper {
  // The record of a picture id among the catalogue, event, story-book and daily pictures, or null.
  static const IPicData* GetGenericPicData(const std::string& picNameID);
  // The catalogue record of a picture id (with the event pictures when asked), or null.
  static const PictureData* GetPicData(const std::string& picNameID, bool includeEventPic);

  // The trusted current date (midnight) and date-time; the device's local time while there is no registry.
  static engine::DateTime GetNowTime();
  static engine::DateTime GetNowTimeExactly();
};
