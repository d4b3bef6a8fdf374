#pragma once

#include "paint/model/Room.h"
#include "storage/PictureSaveData.h"

// The painted steps of the current picture in painting order: the saved progress and the replay's script.
class LV_DrawRecorder {
 public:
  void AddStep(const Room& room, int gx, int gy) { m_StepList.push_back(StepInfo{room.roomID, gx, gy}); }
  // The record stores its steps by value, so each result is a snapshot of the list at the time of the call.
  RecordInfo GetResult() const { return RecordInfo{m_StepList}; }
  void Reset() { m_StepList.clear(); }
  void SetFrom(const PictureSaveData* picSaveData) {
    if (!picSaveData) return;
    m_StepList.insert(m_StepList.end(), picSaveData->record.steps.begin(), picSaveData->record.steps.end());
  }
  const std::vector<StepInfo>& steps() const { return m_StepList; }

 private:
  std::vector<StepInfo> m_StepList;
};
