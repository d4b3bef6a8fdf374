// DataHelper: the story-book queries, forwarded to the story books agent.
#include "content/catalogue/DataHelper.h"
#include "content/catalogue/DataManager.h"
#include "content/agents/LV_GuShiConfigAgent.h"

namespace {

// Looked up anew for each query instead of being kept, so no pointer outlives the registry. Null
// makes the queries below answer null or false.
LV_GuShiConfigAgent* Books() {
  DataManager* data = DataManager::InstanceNotAutoCreate();
  return data ? data->storyDataProxy() : nullptr;
}

}  // namespace

// Points into the agent's list without passing ownership; null means there is no agent, not that
// there are no stories.
const std::vector<StoryDataObj>* DataHelper::GetAllStory() { return Books() ? &Books()->GetAllStory() : nullptr; }
const StoryDataObj* DataHelper::GetStory(const std::string& storyName) {
  return Books() ? Books()->GetStory(storyName) : nullptr;
}
const std::vector<StoryItemConfig>* DataHelper::GetStoryItems(const std::string& storyName) {
  return Books() ? Books()->GetStoryItems(storyName) : nullptr;
}
const StoryItemConfig* DataHelper::GetStoryItem_FromPic(const std::string& picNameID) {
  return Books() ? Books()->GetStoryItem_FromPic(picNameID) : nullptr;
}
// False also covers an absent agent, so it does not prove that the item is locked.
bool DataHelper::CanUnlockStoryItem(const std::string& storyName, const std::string& storyItemID) {
  return Books() && Books()->CanUnlockStoryItem(storyName, storyItemID);
}
const StoryPicConfig* DataHelper::GetStoryPic(const std::string& picNameID) {
  return Books() ? Books()->GetStoryPic(picNameID) : nullptr;
}
