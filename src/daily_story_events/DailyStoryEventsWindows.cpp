#include "daily_story_events/DailyStoryEventsWindows.h"

void RegisterDailyStoryEventsWindows() {}
