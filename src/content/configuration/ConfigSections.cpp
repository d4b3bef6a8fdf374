/*
 * Supplies the default bubble layout, the shared class name of daily pictures and the day part of
 * a push text.
 */
#include "content/configuration/ConfigSections.h"

void TalkTextPosData::Init() {
  kuang_x = 0;
  kuang_y = 0;
  gou_x = 5;
  gou_y = 144;
  gou_scale_x = 1;
  gou_scale_y = -1;
}

const std::string& DailyConfig::GetClassName() const {
  // Static because the method returns a reference that must outlive the call.
  static const std::string kDailyClass = "daily";
  return kDailyClass;
}

TimePartType PushInfo::GetPushType() const {
  // The match is exact: "Morning" with a capital gives Others.
  if (c_type == "morning") return TimePartType::Morning;
  if (c_type == "afternoon") return TimePartType::Afternoon;
  if (c_type == "evening") return TimePartType::Evening;
  return TimePartType::Others;
}
