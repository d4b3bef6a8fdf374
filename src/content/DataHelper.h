#pragma once

#include <string>

#include "content/IPicData.h"

// The static data facade every screen queries. Answers neutral values while the data registry does not exist.
struct DataHelper {
  // The record of a picture id among the catalogue, event, story-book and daily pictures, or null.
  static const IPicData* GetGenericPicData(const std::string& picNameID);
};
