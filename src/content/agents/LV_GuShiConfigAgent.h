#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "content/configuration/ConfigSections.h"
#include "content/agents/LV_ConfigAgent.h"

struct TotalConfigData;

// The story books, assembled once at start-up from the three story sections of the document in use: each
// enabled book with its pages in page order, the books in book order (higher first), and the story pictures by
// id. Nothing changes afterwards during the run. Main thread.
class LV_GuShiConfigAgent : public LV_ConfigAgent {
 public:
  // Builds the books from the document in use (none: no books) and is done at once.
  void Load() override;

  const std::vector<StoryDataObj>& GetAllStory() const { return m_AllStorys; }
  // Null for an empty or unknown name.
  const StoryDataObj* GetStory(const std::string& storyName) const;
  const std::vector<StoryItemConfig>* GetStoryItems(const std::string& storyName) const;
  const StoryPicConfig* GetStoryPic(const std::string& picNameID) const;
  // The first page showing the picture, books in book order and pages in page order; null for none.
  const StoryItemConfig* GetStoryItem_FromPic(const std::string& picNameID) const;
  // A page opens when it needs no items, or when the player has collected every item it needs in any book.
  // False for an empty or unknown book or page.
  bool CanUnlockStoryItem(const std::string& storyName, const std::string& storyItemID) const;
  // The books are built from the document each run: nothing to store.
  void WriteToFile() const {}

 private:
  void Build(const TotalConfigData& config);

  std::unordered_map<std::string, StoryPicConfig> m_StoryPicsDic;
  // Story name to its position in m_AllStorys, which owns the books.
  std::unordered_map<std::string, size_t> m_StorysDic;
  std::vector<StoryDataObj> m_AllStorys;
};
