#pragma once

#include <string>
#include <vector>

#include "engine/core/scoped_connection.h"
#include "engine/io/codec/json.h"
#include "framework/SceneSingleton.h"
#include "framework/hubs/GameResponseArgs.h"
#include "storage/LV_ConnectLoadCallbackDef.h"

// The speed record of one content network host.
struct CDNInfo {
  int index = 0;    // host index
  int weight = 50;  // kept between 1 and 99
  float bytePerSecond_last = 0;

  BRIMVALE_JSON(CDNInfo, index, weight, bytePerSecond_last)
};

// Keeps a speed weight per host from the download events, stored in the preferences. The weights are only
// recorded: GetBetterCDNIndex always answers host 0. A scene singleton; the download manager creates it.
class LV_ConnectCDNImp final : public SceneSingleton<LV_ConnectCDNImp> {
 public:
  static constexpr const char* kSaveKey = "___NetCDNPlanner_SaveData";

  // The save checkpoint (GameResponse::Data::onSaveGameDataCheckPoint): writes the list back under kSaveKey.
  void OnSaveCheckpoint();
  int GetBetterCDNIndex() const { return 0; }
  const std::vector<CDNInfo>& cdnInfoList() const { return m_CDNInfoList; }

  void OnNetLoadSuccess(const NetLoadSuccessArgs& args);
  void OnNetLoadFailed(const NetLoadFailedArgs& args);

 protected:
  // Subscribes to the save checkpoint and both download events, and loads the list (two hosts of weight 50 when
  // none is stored or it cannot be read).
  void OnInit() override;
  void OnDestroy() override;

 private:
  CDNInfo* Find(int hostIndex);
  // +n for the host, -n for every other record, each clamped to 1..99.
  void AddWeight(int hostIndex, int n);

  std::vector<CDNInfo> m_CDNInfoList;
  engine::ScopedConnection m_OnSave;
  engine::ScopedConnection m_OnSuccess;
  engine::ScopedConnection m_OnFailed;
};
