/*
 * Joins the separate book, page and picture sections into ready-to-read books. Build filters and
 * groups them, sorts pages and books, and only then records each book's position by name. The
 * getters return pointers into these containers, so another Load makes earlier pointers invalid.
 * CanUnlockStoryItem combines the built pages with the items collected in the player's save.
 */
#include "content/agents/LV_GuShiConfigAgent.h"

#include <algorithm>
#include <unordered_set>

#include "content/catalogue/DataManager.h"
#include "content/configuration/LV_ConfigExtension.h"
#include "content/configuration/TotalConfigData.h"
#include "content/agents/LoadedPlayerSave.h"
#include "engine/core/log.h"
#include "content/agents/LV_PlayerConfigAgent.h"
#include "storage/StorageName.h"

void LV_GuShiConfigAgent::Load() {
  m_StoryPicsDic.clear();
  m_StorysDic.clear();
  m_AllStorys.clear();
  if (const TotalConfigData* config = DataManager::CurrentConfig()) Build(*config);
  m_IsDone = true;
}

void LV_GuShiConfigAgent::Build(const TotalConfigData& config) {
  for (const StoryPicConfig& pic : config.storyPicDatas) {
    // The first picture of an id is kept; a repeated id is logged and dropped.
    if (!m_StoryPicsDic.emplace(pic.picNameID, pic).second) {
      LOG_ERROR("StoryDataProxy: _DoLoad(): the same picNameID in m_StoryPicDic!, picNameID = " +
                StorageName::Printable(pic.picNameID));
    }
  }
  // The pictures are indexed before this return, so GetStoryPic works even when there are no
  // books.
  if (config.storyMetadatas.empty() || config.storyItemDatas.empty()) return;

  // Names taken so far; the positions are filled in once the books are in their final order.
  std::unordered_set<std::string> taken;
  for (const StoryMetadata& book : config.storyMetadatas) {
    // Invalid books are skipped before the name check, so a disabled book does not block a valid
    // one with the same name.
    if (!LV_ConfigExtension::IsValid(&book)) continue;
    if (taken.count(book.storyName)) {
      LOG_ERROR("StoryDataProxy: _DoLoad(): the same storyName in m_StoryDic!, storyName = " +
                StorageName::Printable(book.storyName));
      continue;
    }
    StoryDataObj assembled;
    for (const StoryItemConfig& page : config.storyItemDatas) {
      if (page.storyName == book.storyName) assembled.storyItems.push_back(page);
    }
    // A book without pages is left out and its name stays free for a later book.
    if (assembled.storyItems.empty()) continue;
    std::sort(assembled.storyItems.begin(), assembled.storyItems.end(),
              [](const StoryItemConfig& a, const StoryItemConfig& b) { return a.c_order < b.c_order; });
    assembled.story = book;
    taken.insert(book.storyName);
    m_AllStorys.push_back(std::move(assembled));
  }
  // Books of equal c_order have no guaranteed order among themselves, since this sort is not
  // stable.
  std::sort(m_AllStorys.begin(), m_AllStorys.end(),
            [](const StoryDataObj& a, const StoryDataObj& b) { return a.story.c_order > b.story.c_order; });
  // Positions hold only after the sort: books with c_order 1 and 5 are collected at 0 and 1, but
  // end up at 1 and 0.
  for (size_t i = 0; i < m_AllStorys.size(); ++i) m_StorysDic.emplace(m_AllStorys[i].story.storyName, i);
}

const StoryDataObj* LV_GuShiConfigAgent::GetStory(const std::string& storyName) const {
  if (storyName.empty()) return nullptr;
  for (const StoryDataObj& book : m_AllStorys) {
    if (book.story.storyName == storyName) return &book;
  }
  return nullptr;
}

const std::vector<StoryItemConfig>* LV_GuShiConfigAgent::GetStoryItems(const std::string& storyName) const {
  if (storyName.empty()) return nullptr;
  auto it = m_StorysDic.find(storyName);
  return it == m_StorysDic.end() ? nullptr : &m_AllStorys[it->second].storyItems;
}

const StoryPicConfig* LV_GuShiConfigAgent::GetStoryPic(const std::string& picNameID) const {
  if (picNameID.empty()) return nullptr;
  auto it = m_StoryPicsDic.find(picNameID);
  return it == m_StoryPicsDic.end() ? nullptr : &it->second;
}

const StoryItemConfig* LV_GuShiConfigAgent::GetStoryItem_FromPic(const std::string& picNameID) const {
  if (picNameID.empty()) return nullptr;
  for (const StoryDataObj& book : m_AllStorys) {
    // The pages are searched rather than an index, because a picture may appear on several pages
    // and the first one counts.
    for (const StoryItemConfig& page : book.storyItems) {
      if (page.picNameID == picNameID) return &page;
    }
  }
  return nullptr;
}

bool LV_GuShiConfigAgent::CanUnlockStoryItem(const std::string& storyName, const std::string& storyItemID) const {
  if (storyName.empty() || storyItemID.empty()) return false;
  const std::vector<StoryItemConfig>* pages = GetStoryItems(storyName);
  if (!pages) return false;
  auto page =
      std::find_if(pages->begin(), pages->end(), [&](const StoryItemConfig& p) { return p.storyID == storyItemID; });
  if (page == pages->end()) return false;
  // Tested before the save is asked for, so a page without keys opens even when no player save is
  // loaded.
  if (!page->keys || page->keys->empty()) return true;

  // Items count wherever they were collected: every book is open to every player, only keys gate a page.
  LV_PlayerConfigAgent* player = LoadedPlayerSave();
  if (!player) return false;
  const std::vector<std::string> collected = player->GetAllStoryCollections();
  if (collected.empty()) return false;
  // One missing key is enough to refuse: with keys a and b and only a collected, the page stays
  // closed.
  for (const std::string& key : *page->keys) {
    if (std::find(collected.begin(), collected.end(), key) == collected.end()) return false;
  }
  return true;
}
