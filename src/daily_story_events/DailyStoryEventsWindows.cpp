/*
 * Makes the story, tab, daily, reward and activity list types known to the program by calling each
 * area's own registration function in turn.
 */
#include "daily_story_events/DailyStoryEventsWindows.h"

#include "daily_story_events/activity_list/ActivityListTypes.h"
#include "daily_story_events/daily/DailyTabTypes.h"
#include "daily_story_events/rewards/RewardWindows.h"
#include "daily_story_events/stories/StoryWindows.h"
#include "daily_story_events/tabs/TabPanels.h"

void RegisterDailyStoryEventsWindows() {
  RegisterStoryWindows();
  RegisterTabPanelTypes();
  RegisterDailyTabTypes();
  RegisterRewardWindows();
  RegisterActivityListTypes();
}
