/*
 * Treats every version text as equal and parses none; Init sets the current number to 0.0.0
 * whatever the host answers.
 */
#include "framework/GameVersion.h"

#include "framework/HostServices.h"

std::vector<int> GameVersion::m_CurrentVersionNumbers;

void GameVersion::Init() {
  (void)HostServices::Get().appVersion();
  m_CurrentVersionNumbers = {0, 0, 0};
}

std::optional<std::vector<int>> GameVersion::ParseVersion(const std::string&) { return std::nullopt; }

VersionCompareResult GameVersion::CompareVersion(const std::string&) { return VersionCompareResult::Equal; }
