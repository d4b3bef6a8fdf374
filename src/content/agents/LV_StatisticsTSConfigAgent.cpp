/*
 * Keeps the record of sent analytics steps in memory and on disk. Load has to come first, because
 * it creates the record to which the Add and Is calls forward. Adding goes to the record in
 * memory, and the file is updated when WriteToFile runs. Encode and Decode are the two directions
 * of the same file form.
 */
#include "content/agents/LV_StatisticsTSConfigAgent.h"

#include "engine/core/log.h"
#include "engine/io/files.h"
#include "storage/FileUtil.h"
#include "storage/PathDefine.h"
#include "storage/SerializeUtil.h"

std::vector<uint8_t> LV_StatisticsTSConfigAgent::Encode(const LV_StatisticsTSConfig& config) {
  return SerializeUtil::ToToggledEncodedBytes(config);
}

// Null when the bytes do not yield a record; Load then falls back to an empty one.
std::unique_ptr<LV_StatisticsTSConfig> LV_StatisticsTSConfigAgent::Decode(std::vector<uint8_t> bytes) {
  auto config = SerializeUtil::FromToggledEncodedBytes<LV_StatisticsTSConfig>(std::move(bytes));
  return config ? std::make_unique<LV_StatisticsTSConfig>(std::move(*config)) : nullptr;
}

void LV_StatisticsTSConfigAgent::Load() {
  const std::string path = PathDefine::GetStatisticsSpecialDataPath();
  if (auto bytes = engine::files::ReadAllBytes(path)) {
    // Replacing the record frees the earlier one, so a pointer taken from GetData does not outlive
    // another Load that reads a file.
    mStatistcsSpecialData = Decode(std::move(*bytes));
    if (!mStatistcsSpecialData) LOG_WARNING("LV_StatisticsTSConfigAgent: " + path + " is unreadable; starting empty");
  }
  if (!mStatistcsSpecialData) mStatistcsSpecialData = std::make_unique<LV_StatisticsTSConfig>();
  mStatistcsSpecialData->CheckAndReset();
  m_IsDone = true;
}

void LV_StatisticsTSConfigAgent::WriteToFile() {
  if (!mStatistcsSpecialData) return;
  std::vector<uint8_t> bytes = Encode(*mStatistcsSpecialData);
  // An empty encoding is not written, which leaves the earlier file as it was.
  if (bytes.empty()) return;
  // A failure is logged by the write; the record stays in memory for the next save point.
  static_cast<void>(FileUtil::WriteAllBytes(PathDefine::GetStatisticsSpecialDataPath(), bytes));
}

// Before Load the step is dropped, not queued.
void LV_StatisticsTSConfigAgent::AddPictureOperation(const std::string& picName,
                                                     StatisticsImageFunnelOperationNormalType type) {
  if (mStatistcsSpecialData) mStatistcsSpecialData->AddPictureOperation(picName, type);
}
void LV_StatisticsTSConfigAgent::AddPictureOperation(const std::string& picName,
                                                     StatisticsImageFunnelOperationSpecialType type) {
  if (mStatistcsSpecialData) mStatistcsSpecialData->AddPictureOperation(picName, type);
}
void LV_StatisticsTSConfigAgent::AddStoryBookOperation(const std::string& storyName,
                                                       StatisticsStoryBookOperationType type) {
  if (mStatistcsSpecialData) mStatistcsSpecialData->AddStoryBookOperation(storyName, type);
}
// False means either not recorded or not loaded yet. A caller that sends a step on false needs
// Load to have run, or it may repeat a step that the file already holds.
bool LV_StatisticsTSConfigAgent::IsPicExistOperation(const std::string& picName,
                                                     StatisticsImageFunnelOperationNormalType type) const {
  return mStatistcsSpecialData && mStatistcsSpecialData->IsPicExistOperation(picName, type);
}
bool LV_StatisticsTSConfigAgent::IsPicExistOperation(const std::string& picName,
                                                     StatisticsImageFunnelOperationSpecialType type) const {
  return mStatistcsSpecialData && mStatistcsSpecialData->IsPicExistOperation(picName, type);
}
bool LV_StatisticsTSConfigAgent::IsStoryBookExistOperation(const std::string& storyName,
                                                           StatisticsStoryBookOperationType type) const {
  return mStatistcsSpecialData && mStatistcsSpecialData->IsStoryBookExistOperation(storyName, type);
}
