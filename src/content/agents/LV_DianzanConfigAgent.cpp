/*
 * Keeps the like count per picture in one shared map that likes, unlikes and saves all work on.
 * Bytes become that map in ParseData, and OnDone then merges the saved copy into a fresh download.
 * AddLike and UnAddLike change the map in place and announce the result; WriteToFile later stores
 * the whole map in the encoding that the local branch of ParseData reads back.
 */
#include "content/agents/LV_DianzanConfigAgent.h"

#include <algorithm>
#include <string_view>

#include "content/catalogue/DataHelper.h"
#include "content/catalogue/DynamicDataParser.h"
#include "engine/core/log.h"
#include "engine/io/codec/utf8.h"
#include "framework/hubs/GameResponse.h"
#include "framework/hubs/StatisticsActionImageShow.h"
#include "framework/hubs/StatisticsRequest.h"
#include "storage/LV_UrlDef.h"
#include "storage/SerializeUtil.h"

LV_Url LV_DianzanConfigAgent::GetDataUrl() const { return LV_UrlDef::GetLikeDataUrl(); }

LV_DianzanConfigAgent::DataPtr LV_DianzanConfigAgent::ParseData(const Bytes* bytes, bool isLocal) {
  if (!bytes) return nullptr;
  if (!isLocal) return DynamicDataParser::ParseLikeData(*bytes);
  // Undoes WriteToFile step by step: UTF-8 bytes to text, Base64 to JSON, then JSON to the map. A
  // change to one side needs the same change on the other.
  const auto json = SerializeUtil::DecodeFromBase64String(engine::DecodeUtf8(std::span<const uint8_t>(*bytes)));
  if (!json || json->empty()) {
    LOG_WARNING("LV_DianzanConfigAgent: ParseData(): the saved like counts are not readable");
    return nullptr;
  }
  auto map = engine::TryFromJson<LikeDataMap>(*json);
  return map ? std::make_shared<LikeDataMap>(std::move(*map)) : nullptr;
}

void LV_DianzanConfigAgent::OnDone(const DataPtr& data, bool isLocal) {
  if (!data || isLocal) return;
  const DataPtr saved = LoadLocalData();
  if (!saved) return;
  for (const auto& [picNameID, like] : *saved) {
    // A picture missing from the download is taken over from the saved copy; otherwise the larger
    // count stays, so 10 downloaded and 12 saved gives 12.
    auto [it, added] = data->try_emplace(picNameID, like);
    if (!added) it->second.likeCount = std::max(it->second.likeCount, like.likeCount);
  }
}

LikeData* LV_DianzanConfigAgent::GetPicLikeData(const std::string& picNameID) const {
  if (!IsDone() || !m_Data || picNameID.empty()) return nullptr;
  const auto it = m_Data->find(picNameID);
  return it == m_Data->end() ? nullptr : &it->second;
}

void LV_DianzanConfigAgent::AddLike(const std::string& picNameID, StatisticsKinds::LikeType likeType) {
  if (!IsDone() || picNameID.empty()) return;
  if (!m_Data) m_Data = std::make_shared<LikeDataMap>();
  // A picture without an entry gets one here, so a first like is counted too.
  LikeData& like = (*m_Data)[picNameID];
  ++like.likeCount;
  RaiseEvent(StatisticsRequest::onLike, [&](LikeReportArgs& a) {
    a.picNameID = picNameID;
    a.type = likeType;
  });
  auto& funnel = StatisticsActionImageShow::onStatisticsImageShowSpecialSend;
  // The check spares the lookup of the finished state when nobody listens.
  if (funnel.HasHandlers())
    funnel.Raise(picNameID,
                 DataHelper::IsPictureHasFinished(picNameID) ? StatisticsImageFunnelOperationSpecialType::likeFinish
                                                             : StatisticsImageFunnelOperationSpecialType::likeUnFinish,
                 std::string());
  AnnounceCount(picNameID, like.likeCount);
}

void LV_DianzanConfigAgent::UnAddLike(const std::string& picNameID) {
  LikeData* like = GetPicLikeData(picNameID);
  // A missing entry or a count of 0 ends here without an announcement, so an unlike cannot push a
  // count below 0.
  if (!like || like->likeCount <= 0) return;
  --like->likeCount;
  AnnounceCount(picNameID, like->likeCount);
}

void LV_DianzanConfigAgent::AnnounceCount(const std::string& picNameID, int likeCount) {
  RaiseEvent(GameResponse::Data::onPicLikeCountChanged, [&](PicLikeCountChangedArgs& args) {
    args.picNameID = picNameID;
    args.likeCount = likeCount;
  });
}

void LV_DianzanConfigAgent::WriteToFile() const {
  if (!m_Data) return;
  const auto json = engine::ToJson(*m_Data);
  if (!json || json->empty()) return;
  const Bytes bytes = engine::EncodeUtf8(SerializeUtil::EncodeToBase64String(*json));
  SaveToFile(&bytes);
}
