/*
 * Splits an artist's picture id text once and keeps the result for later calls.
 */
#include "home/discovery/ArtistPicSingleInfo.h"

#include <string_view>

namespace {

std::string Trimmed(std::string_view s) {
  const auto first = s.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return {};
  const auto last = s.find_last_not_of(" \t\r\n");
  return std::string(s.substr(first, last - first + 1));
}

}  // namespace

const std::vector<std::string>& ArtistPicSingleInfo::GetPicNames() const {
  if (!picIDNames) picIDNames.emplace();
  if (picIDNames->empty() && !picIDNameConfigs.empty()) {
    std::string_view rest = picIDNameConfigs;
    while (true) {
      const auto bar = rest.find('|');
      // Empty parts are kept: "a | b" gives "a" and "b", while "a||b" gives three ids with an
      // empty one in the middle.
      picIDNames->push_back(Trimmed(rest.substr(0, bar)));
      if (bar == std::string_view::npos) break;
      rest.remove_prefix(bar + 1);
    }
  }
  return *picIDNames;
}
