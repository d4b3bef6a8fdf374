#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/io/codec/json.h"

// The funnel steps already sent for one picture: step n is bit 1 << (n % 64).
struct StatisticsSpecialDataImagePropertyDefine {
  uint64_t NormalOperation = 0;
  uint64_t SpecailOperation = 0;
  std::string PicName;
  BRIMVALE_JSON(StatisticsSpecialDataImagePropertyDefine, NormalOperation, SpecailOperation, PicName)
};

// The steps already sent for one story book (the set's 64-bit mask).
struct StatisticsStoryBookPropertyDefine {
  uint64_t Operation = 0;
  std::string StoryName;
  BRIMVALE_JSON(StatisticsStoryBookPropertyDefine, Operation, StoryName)
};

// The record of funnel steps already sent; saved as JSON of DataImageFunnel and StoryBookFunnel only.
class LV_StatisticsTSConfig {
 public:
  std::vector<std::shared_ptr<StatisticsSpecialDataImagePropertyDefine>> DataImageFunnel;
  std::map<std::string, StatisticsStoryBookPropertyDefine> StoryBookFunnel;

  // After loading: every non-null list entry is indexed under its picture name (the first one wins).
  void CheckAndReset();
  void AddPictureOperation(const std::string& picName, int type);
  void AddPictureSpecialOperation(const std::string& picName, int type);
  bool HasPictureOperation(const std::string& picName, int type) const;
  bool HasPictureSpecialOperation(const std::string& picName, int type) const;
  void AddStoryOperation(const std::string& storyName, int type);
  bool HasStoryOperation(const std::string& storyName, int type) const;

  static uint64_t Bit(int n) { return uint64_t{1} << (static_cast<unsigned>(n) % 64); }

  BRIMVALE_JSON(LV_StatisticsTSConfig, DataImageFunnel, StoryBookFunnel)

 private:
  StatisticsSpecialDataImagePropertyDefine& Entry(const std::string& picName);
  std::unordered_map<std::string, std::shared_ptr<StatisticsSpecialDataImagePropertyDefine>> m_Pictures;
};
