#include "daily_story_events/DailyStoryEventsWindows.h"

#include "daily_story_events/daily/DailyTabTypes.h"

void RegisterDailyStoryEventsWindows() { RegisterDailyTabTypes(); }
