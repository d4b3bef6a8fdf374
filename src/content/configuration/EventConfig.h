#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/date_time.h"

// An event configuration record: a news or activity entry with a title, text, pictures and a link; an activity's
// reward is a set of event pictures.
class EventConfig {
 public:
  std::string c_Eventid;
  int32_t c_order = 0;
  std::string c_type;
  engine::DateTime c_valid_date;
  engine::DateTime c_end_date;
  std::string c_title;
  std::string c_content;
  std::string c_title_pic;
  std::string c_title_pic_new;
  std::string c_link;
  // Picture ids; empty stands for none.
  std::vector<std::string> c_event_pic;
  bool c_isVisible = false;
};

// The event list of one download. The records are shared: the event agent keeps every record it ever saw by id,
// across loads, while each load brings a new list.
struct EventConfigData {
  std::vector<std::shared_ptr<EventConfig>> configs;
};
