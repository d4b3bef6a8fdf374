/*
 * Builds a collection notice from the story catalogue instead of from a player's progress.
 * FirstCollectionItem finds the data, and Show passes it to LV_WindowActivityReward together with
 * a confirm action that logs the item's name.
 */
#include "daily_story_events/rewards/FindNoticeDevView.h"

#include "content/catalogue/DataHelper.h"
#include "content/configuration/ConfigSections.h"
#include "daily_story_events/rewards/LV_WindowActivityReward.h"
#include "engine/core/log.h"

std::optional<PaintCollectionNewItemArgs> FindNoticeDevView::FirstCollectionItem() {
  const std::vector<StoryDataObj>* books = DataHelper::GetAllStory();
  if (!books) return std::nullopt;
  for (const StoryDataObj& book : *books)
    for (const StoryItemConfig& page : book.storyItems) {
      // Just the first entry of a page counts, so a page whose first entry is empty is passed over
      // even if later ones are filled.
      if (!page.collections || page.collections->empty() || page.collections->front().empty()) continue;
      PaintCollectionNewItemArgs args;
      args.picNameID = page.picNameID;
      args.picType = PicDataType::Storybook;
      args.storyName = page.storyName;
      args.storyID = page.storyID;
      args.collectedItemName = page.collections->front();
      return args;
    }
  return std::nullopt;
}

LV_WindowActivityReward* FindNoticeDevView::Show() {
  const std::optional<PaintCollectionNewItemArgs> item = FirstCollectionItem();
  if (!item) {
    LOG_WARNING("FindNotice: no story page carries a collection item");
    return nullptr;
  }
  // The callback outlives this call, so it captures its own copy of the name.
  const std::string name = item->collectedItemName;
  return LV_WindowActivityReward::ShowView(*item, [name] { LOG_INFO("FindNotice: confirmed '" + name + "'"); });
}
