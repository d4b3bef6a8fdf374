/*
 * Keeps the current track order in s_musicNames and replaces it as a whole, either with the
 * built-in order or with a configured one that passed validation. Since an index depends on the
 * order in force, a choice that must survive a reorder has to be kept by name and looked up again.
 */
#include "framework/audio/GameMusicList.h"

#include <algorithm>

#include "engine/core/log.h"

std::vector<std::string> GameMusicList::BuiltIn() {
  std::vector<std::string> names{""};
  names.insert(names.end(), allMusicNames.begin(), allMusicNames.end());
  return names;
}

void GameMusicList::ResetOrder() { s_musicNames = BuiltIn(); }

bool GameMusicList::GetMusicOrder(const std::string& configValue) {
  if (configValue.empty()) return false;
  std::vector<std::string> pieces;
  size_t start = 0;
  // For "a,,b" the empty middle piece is skipped. The last piece sets start to size + 1, which
  // ends the loop. Spaces are not trimmed, so " gameplay_01" fails the check below.
  while (start <= configValue.size()) {
    size_t comma = configValue.find(',', start);
    if (comma == std::string::npos) comma = configValue.size();
    if (comma > start) pieces.push_back(configValue.substr(start, comma - start));
    start = comma + 1;
  }
  // A permutation of the known tracks only: a repeated name would drop a track from the list.
  std::vector<std::string> sorted = pieces, known = allMusicNames;
  std::sort(sorted.begin(), sorted.end());
  std::sort(known.begin(), known.end());
  if (sorted != known) {
    LOG_ERROR("GameMusicList: track order ignored (not a permutation of the known tracks): " + configValue);
    return false;
  }
  s_musicNames = {""};
  s_musicNames.insert(s_musicNames.end(), pieces.begin(), pieces.end());
  return true;
}

int GameMusicList::IndexOf(const std::string& name) {
  if (name.empty()) return 0;
  auto it = std::find(s_musicNames.begin(), s_musicNames.end(), name);
  return it == s_musicNames.end() ? 0 : static_cast<int>(it - s_musicNames.begin());
}
