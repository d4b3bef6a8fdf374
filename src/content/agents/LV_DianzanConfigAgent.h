#pragma once

#include <string>

#include "framework/hubs/StatisticsRequestArgs.h"
#include "content/catalogue/LikeData.h"
#include "content/agents/LV_RuntimeConfigAgent.h"

// The like count of every picture, changed by the player's likes and unlikes. The counts are always downloaded
// afresh; the saved copy ("Like.cfgb", Base64 of the map's JSON) holds what this device counted, written at every
// full save, and a download never lowers a count below the saved one.
class LV_DianzanConfigAgent : public LV_RuntimeConfigAgent<LikeDataMap> {
 public:
  static constexpr const char* kDataName = "Like";

  // Null unless the agent is done, has data and the id is not empty.
  LikeData* GetPicLikeData(const std::string& picNameID) const;
  // One like more, once the agent is done; sends the like analytics and announces the new count.
  void AddLike(const std::string& picNameID, StatisticsKinds::LikeType likeType);
  // One like less, for a picture whose count is above 0; announces the new count.
  void UnAddLike(const std::string& picNameID);
  // Writes the map as the saved copy; nothing without data.
  void WriteToFile() const;

  bool ShouldAlwaysLoadNewestDataFromNet() const override { return true; }
  bool AutoSaveToFileWhenDownloadSuccess() const override { return false; }
  LV_Url GetDataUrl() const override;
  std::string GetDataName() const override { return kDataName; }
  bool IsDataAvailable(const DataPtr& data) const override { return data != nullptr; }
  bool CheckNeedUpdate(const ConfigMD5Info&, const ConfigMD5Info&) const override { return true; }
  bool VerifyMD5(const ConfigMD5Info*, const ConfigMD5Info&, const Bytes&) const override { return true; }
  void UpdateMD5(ConfigMD5Info&, const ConfigMD5Info&) override {}
  DataPtr ParseData(const Bytes* bytes, bool isLocal) override;
  void OnDone(const DataPtr& data, bool isLocal) override;
  using LV_RuntimeConfigAgent<LikeDataMap>::OnDone;

 private:
  static void AnnounceCount(const std::string& picNameID, int likeCount);
};
