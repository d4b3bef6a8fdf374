#include "daily_story_events/DailyStoryEventsWindows.h"

#include "daily_story_events/stories/StoryWindows.h"

void RegisterDailyStoryEventsWindows() { RegisterStoryWindows(); }
