#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

class EventConfig;

// The activity list's records of event ids, each kept in the preferences as a JSON array of texts.
namespace activity_ids {

inline constexpr const char* kClickedKey = "ClickedFBEventIds";
inline constexpr const char* kOldKey = "OldActivityEventsIds";
inline constexpr const char* kHadClickNewKey = "IsHadClickNewActivity";
inline constexpr const char* kOldCountKey = "OldActivityCount";

// A stored list: an empty text gives none; a text that is not a JSON array of texts gives none too, with one log
// line naming the key.
std::vector<std::string> Parse(std::string_view key, std::string_view text);
std::string Write(const std::vector<std::string>& ids);

// The list kept under key (missing: none), and writing one back.
std::vector<std::string> Read(std::string_view key);
void Store(std::string_view key, const std::vector<std::string>& ids);

// Every event from the third on whose id is missing is counted as opened: only the first two can stay new.
void AddAllButFirstTwo(std::vector<std::string>& opened, const std::vector<std::shared_ptr<EventConfig>>& events);

// Adds the ids of events the list has not seen; how many were added.
int AddUnseen(std::vector<std::string>& seen, const std::vector<std::shared_ptr<EventConfig>>& events);

bool Contains(const std::vector<std::string>& ids, const std::string& id);

}  // namespace activity_ids
