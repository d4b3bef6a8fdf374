#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/canvas/rect_transform.h"
#include "engine/core/handle.h"
#include "storage/LV_PlayerSaveConfig.h"
#include "ui/shared/LV_GalleryLongImgItem.h"
#include "ui/shared/SinglePictureInfo.h"

// A map that iterates in the order its keys were first added: the pairing below meets the halves in list order.
template <class K, class V>
class InsertionOrderedMap {
 public:
  void clear() {
    m_index.clear();
    m_entries.clear();
  }
  // Adds the entry unless the key is present; true when it was added.
  bool TryAdd(const K& key, V value) {
    if (m_index.count(key)) return false;
    m_index.emplace(key, m_entries.size());
    m_entries.emplace_back(key, std::move(value));
    return true;
  }
  const V* Find(const K& key) const {
    auto it = m_index.find(key);
    return it == m_index.end() ? nullptr : &m_entries[it->second].second;
  }
  const std::vector<std::pair<K, V>>& entries() const { return m_entries; }
  size_t size() const { return m_entries.size(); }

 private:
  std::map<K, size_t> m_index;
  std::vector<std::pair<K, V>> m_entries;
};

// Pairs the player's records of long-picture halves and keeps a pool of long-row views for up to two grids (0 and
// 1) of one list. The records are shared, so a pair is found by record, as the list holds them.
class GalleryLongController {
 public:
  using Record = std::shared_ptr<MyPictureInfo>;
  static constexpr int kFirstPoolSize = 10;
  static constexpr int kPoolGrowth = 5;

  GalleryLongController();

  // The row template of grid p (0, or 1 for any other p): deactivated, and its pool filled with copies.
  void CachedLongGalleryItem(int p, engine::RectTransform* item);
  // A view from grid p's pool, grown when empty; null (logged) when grid p has no template.
  LV_GalleryLongImgItem* GetFreeLongImgItem(int p);
  void CycleUsedLongImgItem(int p, LV_GalleryLongImgItem* cycleItem);
  void CheckNeedCycleLongImgItem(int p, int beforeid);
  void ForceCycleLongImgItem(int p);

  LV_GalleryLongImgItem* MakeLongImgItemReplace(const std::vector<SinglePictureInfo>& picInfos, int p, int afterID,
                                                const engine::RectTransform* originalRect);
  LV_GalleryLongImgItem* MakeLongImgItemReplaceFowDrawedWindow(const MyPictureInfo& left, const MyPictureInfo& right,
                                                               int p, int afterID,
                                                               const engine::RectTransform* originalRect);
  LV_GalleryLongImgItem* MakeLongImgItemReplaceFor3DGallery(const MyPictureInfo& left, const MyPictureInfo& right,
                                                            int p, int afterID,
                                                            const engine::RectTransform* originalRect);

  // Moves every pair whose two halves are finished to the front, first half first; a finished half whose partner
  // is not finished leaves the list (it is shown with the unfinished pictures).
  void ProcessLongPicFinishedPictureInfo(std::vector<Record>& myFinishedPictureInfos);
  // Moves every pair with at least one unfinished half to the front of the first list, first half first, adding a
  // new record for a partner the player never opened.
  void ProcessLongPicUnFinishedPictureInfo(std::vector<Record>& myUnFinishedPictureInfos,
                                           const std::vector<Record>& myFinishedPictureInfos);

  const std::vector<engine::Handle<LV_GalleryLongImgItem>>& FreeItems(int p) const { return free_[Slot(p)]; }
  const std::vector<engine::Handle<LV_GalleryLongImgItem>>& UsedItems(int p) const { return used_[Slot(p)]; }

 private:
  static size_t Slot(int p) { return p != 0 ? 1 : 0; }
  void AddCopies(int p, int count);
  LV_GalleryLongImgItem* Place(int p, int afterID, const engine::RectTransform* originalRect, bool fullPosition);

  // The template of each grid, by grid index (a later registration of one grid does not move the other's).
  engine::Handle<engine::RectTransform> LongImgItemCached[2];
  std::vector<engine::Handle<LV_GalleryLongImgItem>> free_[2];
  std::vector<engine::Handle<LV_GalleryLongImgItem>> used_[2];
  InsertionOrderedMap<int, Record> myFinishedPictureInfosForLongPicDict;
  std::vector<Record> myFinishedPictureInfosForLongPic;
  InsertionOrderedMap<int, Record> myUnFinishedPictureInfosForLongPicDict;
  std::vector<Record> myUnFinishedPictureInfosForLongPic;
};
