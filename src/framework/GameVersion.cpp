#include "framework/GameVersion.h"

#include "ads_analytics/LV_SDKMgrr.h"

std::vector<int> GameVersion::m_CurrentVersionNumbers;

void GameVersion::Init() {
  if (SDK::LV_SDKMgrr* sdk = SDK::LV_SDKMgrr::Instance()) (void)sdk->GetAppVersion();
  m_CurrentVersionNumbers = {0, 0, 0};
}

std::optional<std::vector<int>> GameVersion::ParseVersion(const std::string&) { return std::nullopt; }

VersionCompareResult GameVersion::CompareVersion(const std::string&) { return VersionCompareResult::Equal; }
