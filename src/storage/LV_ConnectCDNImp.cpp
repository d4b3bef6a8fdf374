/*
 * Turns download results into per-host weights and keeps them across sessions. OnInit subscribes
 * to the download and save events and fills the list. Each success or failure then shifts weights
 * through AddWeight, and a save checkpoint writes the list back. The three connections capture
 * this, so OnDestroy has to cut them before the object goes.
 */
#include "storage/LV_ConnectCDNImp.h"

#include <algorithm>

#include "engine/io/preferences.h"
#include "framework/hubs/GameResponse.h"

namespace {

constexpr int kMaxWeight = 99;
constexpr int kMinWeight = 1;
constexpr int kFailedPenalty = 3;
constexpr int kTimeoutPenalty = 2;

std::vector<CDNInfo> DefaultList() { return {CDNInfo{0, 50, 0}, CDNInfo{1, 50, 0}}; }

}  // namespace

void LV_ConnectCDNImp::OnInit() {
  m_OnSave = GameResponse::Data::onSaveGameDataCheckPoint.Connect(
      [this](std::shared_ptr<SaveGameDataCheckPointArgs>) { OnSaveCheckpoint(); });
  m_OnSuccess =
      LV_ConnectLoadCallbackDef::onNetLoadSuccess.Connect([this](const NetLoadSuccessArgs& a) { OnNetLoadSuccess(a); });
  m_OnFailed =
      LV_ConnectLoadCallbackDef::onNetLoadFailed.Connect([this](const NetLoadFailedArgs& a) { OnNetLoadFailed(a); });
  std::string stored = engine::Preferences::GetString(kSaveKey, "");
  std::optional<std::vector<CDNInfo>> list;
  if (!stored.empty()) list = engine::TryFromJson<std::vector<CDNInfo>>(stored);
  // An unreadable text and a stored empty list both fall back to the defaults, so the list starts
  // with at least one record.
  m_CDNInfoList = list && !list->empty() ? std::move(*list) : DefaultList();
}

void LV_ConnectCDNImp::OnDestroy() {
  SceneSingleton<LV_ConnectCDNImp>::OnDestroy();
  m_OnSave.Disconnect();
  m_OnSuccess.Disconnect();
  m_OnFailed.Disconnect();
}

void LV_ConnectCDNImp::OnSaveCheckpoint() {
  std::optional<std::string> json = engine::ToJson(m_CDNInfoList);
  if (json && !json->empty()) engine::Preferences::SetString(kSaveKey, *json);
}

CDNInfo* LV_ConnectCDNImp::Find(int hostIndex) {
  auto it = std::find_if(m_CDNInfoList.begin(), m_CDNInfoList.end(),
                         [&](const CDNInfo& info) { return info.index == hostIndex; });
  return it == m_CDNInfoList.end() ? nullptr : &*it;
}

void LV_ConnectCDNImp::OnNetLoadSuccess(const NetLoadSuccessArgs& args) {
  // A zero time would divide by zero below, and with fewer than two records there is no other host
  // to compare with.
  if (args.loadTime == 0 || m_CDNInfoList.size() < 2) return;
  CDNInfo* info = Find(args.cdnIndex);
  if (!info) return;
  info->bytePerSecond_last = static_cast<float>(args.loadByteCount) / args.loadTime;
  size_t position = static_cast<size_t>(info - m_CDNInfoList.data());
  // The neighbour wraps round: with two hosts, the last record is compared with the first. A host
  // without a finished download still has speed 0, so 200000 bytes in 2 s (100000 per second) on
  // host 0 beats it and moves 50/50 to 51/49.
  const CDNInfo& next = m_CDNInfoList[(position + 1) % m_CDNInfoList.size()];
  if (info->bytePerSecond_last > next.bytePerSecond_last) {
    AddWeight(info->index, 1);
  } else if (info->bytePerSecond_last < next.bytePerSecond_last) {
    AddWeight(next.index, 1);
  }
}

void LV_ConnectCDNImp::OnNetLoadFailed(const NetLoadFailedArgs& args) {
  switch (args.type) {
    case NetLoadFailedArgs::Type::LoadFailed: AddWeight(args.cdnIndex, -kFailedPenalty); break;
    case NetLoadFailedArgs::Type::Timeout: AddWeight(args.cdnIndex, -kTimeoutPenalty); break;
    // A caller giving up tells nothing about the host, so the weights stay.
    case NetLoadFailedArgs::Type::Abort: break;
  }
}

void LV_ConnectCDNImp::AddWeight(int hostIndex, int n) {
  for (CDNInfo& info : m_CDNInfoList) {
    // A failed load on host 0 takes 50/50 to 47/53. Clamping is per record, so the sum can drift:
    // 98/2 with +3 for the first ends as 99/1.
    info.weight += info.index == hostIndex ? n : -n;
    if (info.weight > kMaxWeight) info.weight = kMaxWeight;
    if (info.weight < 2) info.weight = kMinWeight;
  }
}
