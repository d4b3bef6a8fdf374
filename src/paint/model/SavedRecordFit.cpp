#include "paint/model/SavedRecordFit.h"

std::string SavedRecordMismatch(const PictureSaveData& record, std::string_view picNameID,
                                const LV_DrawTextureData& picture) {
  // Records from before the id was stamped carry none; the file name is then their only claim.
  if (!record.picNameID.empty() && record.picNameID != picNameID) return "it was saved for '" + record.picNameID + "'";
  int unknown = 0;
  int firstUnknown = 0;
  for (const StepInfo& step : record.record.steps) {
    if (picture.GetRoom(step.roomID)) continue;
    if (unknown++ == 0) firstUnknown = step.roomID;
  }
  if (unknown > 0)
    return std::to_string(unknown) + " of its " + std::to_string(record.record.steps.size()) +
           " steps name rooms the picture does not have (the first: room " + std::to_string(firstUnknown) + ")";
  return {};
}
