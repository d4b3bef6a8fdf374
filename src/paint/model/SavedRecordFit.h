#pragma once

#include <string>
#include <string_view>

#include "paint/model/LV_DrawTextureData.h"
#include "storage/PictureSaveData.h"

// A saved record names its picture by id and its rooms by room id. A record written for another picture (a file
// copied or left under the wrong name) or for rooms this picture does not have (the picture was remade under the
// same id) would paint the wrong rooms, so such a record is laid on the picture not at all, never in part.
// Returns why the record does not fit; empty when it does.
[[nodiscard]] std::string SavedRecordMismatch(const PictureSaveData& record, std::string_view picNameID,
                                              const LV_DrawTextureData& picture);
