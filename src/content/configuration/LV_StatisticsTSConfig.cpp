/*
 * Remembers which funnel steps were already sent, as bit masks per picture and a step set per
 * story book. Picture entries are shared between the saved list and a name index used for lookups.
 * CheckAndReset has to run after loading: until then the index misses the loaded entries, and an
 * add would append a second entry for the same picture.
 */
#include "content/configuration/LV_StatisticsTSConfig.h"

void LV_StatisticsTSConfig::CheckAndReset() {
  m_Pictures.clear();
  for (const auto& entry : DataImageFunnel)
    if (entry && !m_Pictures.count(entry->PicName)) m_Pictures[entry->PicName] = entry;
}

StatisticsSpecialDataImagePropertyDefine& LV_StatisticsTSConfig::Entry(const std::string& picName) {
  auto it = m_Pictures.find(picName);
  if (it != m_Pictures.end()) return *it->second;
  auto entry = std::make_shared<StatisticsSpecialDataImagePropertyDefine>();
  entry->PicName = picName;
  m_Pictures[picName] = entry;
  // The list and the index hold the same object, so bits set later through the index also reach
  // the saved list.
  DataImageFunnel.push_back(entry);
  return *entry;
}

void LV_StatisticsTSConfig::AddPictureOperation(const std::string& picName, int type) {
  if (picName.empty()) return;
  Entry(picName).NormalOperation |= Bit(type);
}

void LV_StatisticsTSConfig::AddPictureSpecialOperation(const std::string& picName, int type) {
  if (picName.empty()) return;
  Entry(picName).SpecailOperation |= Bit(type);
}

bool LV_StatisticsTSConfig::HasPictureOperation(const std::string& picName, int type) const {
  // Uses find rather than Entry, so a query does not create a record for an unknown picture.
  auto it = m_Pictures.find(picName);
  return it != m_Pictures.end() && (it->second->NormalOperation & Bit(type));
}

bool LV_StatisticsTSConfig::HasPictureSpecialOperation(const std::string& picName, int type) const {
  auto it = m_Pictures.find(picName);
  return it != m_Pictures.end() && (it->second->SpecailOperation & Bit(type));
}

void LV_StatisticsTSConfig::AddStoryOperation(const std::string& storyName, int type) {
  if (storyName.empty()) return;
  auto& entry = StoryBookFunnel[storyName];
  entry.StoryName = storyName;
  entry.Operation.AddTarget(type);
}

bool LV_StatisticsTSConfig::HasStoryOperation(const std::string& storyName, int type) const {
  auto it = StoryBookFunnel.find(storyName);
  return it != StoryBookFunnel.end() && it->second.Operation.Contains(type);
}
