#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/date_time.h"

// An event configuration record: an activity whose reward is a set of event pictures.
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
  std::vector<std::string> c_event_pic;
  bool c_isVisible = false;
};
