#pragma once

#include <memory>
#include <string>
#include <vector>

#include "content/configuration/LV_StatisticsTSConfig.h"
#include "content/agents/LV_ConfigAgent.h"

// The analytics funnel steps already sent, per picture and per story book, kept for the life of the install in
// an encoded file (toggled bytes of the record's Base64 JSON). The sets only grow.
class LV_StatisticsTSConfigAgent : public LV_ConfigAgent {
 public:
  void Init() {}
  // Reads the file; a missing or unreadable one starts an empty record. Done at once.
  void Load() override;
  // Writes the record at once (nothing before a load).
  void WriteToFile();

  LV_StatisticsTSConfig* GetData() const { return mStatistcsSpecialData.get(); }

  void AddPictureOperation(const std::string& picName, StatisticsImageFunnelOperationNormalType type);
  void AddPictureOperation(const std::string& picName, StatisticsImageFunnelOperationSpecialType type);
  void AddStoryBookOperation(const std::string& storyName, StatisticsStoryBookOperationType type);
  bool IsPicExistOperation(const std::string& picName, StatisticsImageFunnelOperationNormalType type) const;
  bool IsPicExistOperation(const std::string& picName, StatisticsImageFunnelOperationSpecialType type) const;
  bool IsStoryBookExistOperation(const std::string& storyName, StatisticsStoryBookOperationType type) const;

  static std::vector<uint8_t> Encode(const LV_StatisticsTSConfig& config);
  static std::unique_ptr<LV_StatisticsTSConfig> Decode(std::vector<uint8_t> bytes);

 private:
  std::unique_ptr<LV_StatisticsTSConfig> mStatistcsSpecialData;
};
