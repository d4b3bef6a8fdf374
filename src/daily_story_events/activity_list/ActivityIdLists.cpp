/*
 * Keeps lists of event ids as JSON texts in the preferences and answers questions about them.
 * Callers read a list, extend it in memory with one of the Add functions and store it again, since
 * nothing here writes back by itself. Order is kept, and the Add functions do not add an id twice.
 */
#include "daily_story_events/activity_list/ActivityIdLists.h"

#include <algorithm>

#include "content/configuration/EventConfig.h"
#include "engine/core/log.h"
#include "engine/io/codec/json.h"
#include "framework/GamePrefs.h"
#include "storage/StorageName.h"

namespace activity_ids {

std::vector<std::string> Parse(std::string_view key, std::string_view text) {
  std::vector<std::string> out;
  if (text.empty()) return out;
  std::string error;
  const std::optional<engine::Json> json = engine::TryParseJsonText(text, &error);
  bool readable = json && json->is_array();
  if (readable) {
    for (const engine::Json& item : *json) {
      if (!item.is_string()) {
        // One entry of another type spoils the whole list; the ids already copied are cleared
        // below, so a caller never gets half a list.
        readable = false;
        break;
      }
      out.push_back(item.get<std::string>());
    }
  }
  if (!readable) {
    // At most 80 bytes of the bad text are logged, in printable form.
    LOG_WARNING("LV_Windowactivity: the stored " + std::string(key) + " is not a list of ids and counts as empty: " +
                StorageName::Printable(std::string(text.substr(0, 80))));
    out.clear();
  }
  return out;
}

std::string Write(const std::vector<std::string>& ids) {
  engine::Json list = engine::Json::array();
  for (const std::string& id : ids) list.push_back(id);
  return list.dump();
}

std::vector<std::string> Read(std::string_view key) { return Parse(key, GamePrefs::GetString(key, "")); }

void Store(std::string_view key, const std::vector<std::string>& ids) { GamePrefs::SetString(key, Write(ids)); }

bool Contains(const std::vector<std::string>& ids, const std::string& id) {
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}

void AddAllButFirstTwo(std::vector<std::string>& opened, const std::vector<std::shared_ptr<EventConfig>>& events) {
  // With events A, B, C, D and an empty list, C and D are added; A and B stay out until something
  // else adds them.
  for (size_t i = 2; i < events.size(); ++i)
    if (events[i] && !Contains(opened, events[i]->c_Eventid)) opened.push_back(events[i]->c_Eventid);
}

int AddUnseen(std::vector<std::string>& seen, const std::vector<std::shared_ptr<EventConfig>>& events) {
  int added = 0;
  for (const auto& e : events) {
    if (!e || Contains(seen, e->c_Eventid)) continue;
    // Adding at once makes a repeated id within the same events count one time: A, A, B against an
    // empty list gives 2.
    seen.push_back(e->c_Eventid);
    ++added;
  }
  return added;
}

}  // namespace activity_ids
