#pragma once

#include <map>
#include <string>
#include <vector>

#include "content/configuration/ConfigSections.h"
#include "content/configuration/LanguageData.h"
#include "content/catalogue/PictureData.h"
#include "engine/io/codec/json.h"

// The whole configuration document as read. It never changes after it is read, except that the chat screens
// add bubble layouts to the two bubble containers.
struct TotalConfigData {
  std::vector<DailyUpdate> dailyUpdateDatas;
  // Bonus groups by their id written as a decimal integer, in document order.
  engine::OrderedMap<std::string, BonusData> bonusDataDict;
  std::vector<TalkTextData> talkTextDatas;
  std::vector<TalkTextPosData> talkTextDataPos;
  std::map<std::string, TalkTextPosData> talkTextDataPosDict;
  std::vector<PictureData> picDatas;
  std::vector<PictureData> eventPicDatas;
  std::vector<NewUserPicConfig> newUserPicDatas;
  std::vector<GlobalConfig> globalDatas;
  std::vector<CoverConfig> coverDatas;
  std::vector<BannerConfig> bannerDatas;
  std::vector<DailyConfig> dailyDatas;
  std::vector<LanguageData> languageDatas;
  std::vector<StoryPicConfig> storyPicDatas;
  std::vector<StoryItemConfig> storyItemDatas;
  std::vector<StoryMetadata> storyMetadatas;
  std::vector<PushInfo> pushInfo;

  // The global entry of an id, or null.
  const GlobalConfig* FindGlobal(int32_t id) const;
};
