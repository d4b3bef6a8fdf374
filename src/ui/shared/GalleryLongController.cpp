/*
 * Puts the two halves of a long picture side by side in the player's record lists, and lends out
 * row views to show such pairs. Views move between a free and a used list per grid: Place takes
 * one out, and the Cycle methods bring it back. A grid's template must be registered before views
 * are asked for. The unfinished pass has to run before the finished pass on the same lists,
 * because the latter removes finished halves that the former still looks up.
 */
#include "ui/shared/GalleryLongController.h"

#include <algorithm>

#include "content/catalogue/DataHelper.h"
#include "content/catalogue/PictureData.h"
#include "engine/core/instantiate.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "framework/GameUtil.h"

namespace {

std::string IdOf(const GalleryLongController::Record& r) { return r ? r->picNameID.value_or(std::string()) : ""; }

// Compares the shared pointers, so two separate records of the same picture count as different.
bool Holds(const std::vector<GalleryLongController::Record>& list, const GalleryLongController::Record& r) {
  return std::find(list.begin(), list.end(), r) != list.end();
}

// The partner half of a catalogue half: the first half's partner has the order below it, the second's the one above.
PictureData* PartnerOf(const PictureData& half, int order) {
  return DataHelper::GetLongPicData(half.isFirstLongItemTag ? order - 1 : order + 1);
}

// An id that the lookup does not know gives false, so its record is ordered as a second half.
bool FirstHalf(const GalleryLongController::Record& r) {
  bool first = false;
  return DataHelper::GetLongPicDataResult(IdOf(r), first) && first;
}

}  // namespace

GalleryLongController::GalleryLongController() = default;

void GalleryLongController::CachedLongGalleryItem(int p, engine::RectTransform* item) {
  if (!item) {
    LOG_ERROR("CachedLongGalleryItem: no long-row template for grid " + std::to_string(p));
    return;
  }
  item->sceneObject()->SetActive(false);
  LongImgItemCached[Slot(p)] = engine::Handle<engine::RectTransform>(item);
  AddCopies(p, kFirstPoolSize);
}

void GalleryLongController::AddCopies(int p, int count) {
  engine::RectTransform* tpl = LongImgItemCached[Slot(p)].Get();
  if (!tpl) return;
  auto* row = tpl->sceneObject()->GetComponent<LV_GalleryLongImgItem>();
  if (!row) {
    LOG_ERROR("CachedLongGalleryItem: the long-row template of grid " + std::to_string(p) +
              " has no LV_GalleryLongImgItem");
    return;
  }
  for (int i = 0; i < count; ++i) {
    LV_GalleryLongImgItem* copy = engine::Instantiate(row, tpl->transform()->parent(), engine::Keep::Local);
    // The number is the count of views the grid already has: the first ten are LongRow0 to
    // LongRow9, and the next growth starts at LongRow10.
    copy->sceneObject()->SetName("LongRow" + std::to_string(free_[Slot(p)].size() + used_[Slot(p)].size()));
    // -1 marks a view that stands for no row, so a search for a row id of 0 or more passes over
    // it.
    copy->belongItemId = -1;
    free_[Slot(p)].emplace_back(copy);
  }
}

LV_GalleryLongImgItem* GalleryLongController::GetFreeLongImgItem(int p) {
  if (!LongImgItemCached[Slot(p)].Get()) {
    LOG_ERROR("GetFreeLongImgItem: grid " + std::to_string(p) + " has no long-row template");
    return nullptr;
  }
  auto& pool = free_[Slot(p)];
  if (pool.empty()) AddCopies(p, kPoolGrowth);
  // Still empty when the template lacks the row component, since AddCopies then adds nothing.
  if (pool.empty()) return nullptr;
  // The handle is copied before the erase, which would invalidate a reference into the vector.
  // Views leave at the front and return at the back, so the one idle longest is reused first.
  engine::Handle<LV_GalleryLongImgItem> view = pool.front();
  pool.erase(pool.begin());
  used_[Slot(p)].push_back(view);
  return view.Get();
}

void GalleryLongController::CycleUsedLongImgItem(int p, LV_GalleryLongImgItem* cycleItem) {
  auto& used = used_[Slot(p)];
  auto it = std::find_if(used.begin(), used.end(), [&](const auto& h) { return h.Get() == cycleItem; });
  // Only a view in this grid's used list is taken back; a second return of the same view does
  // nothing, which keeps duplicates out of the free list.
  if (!cycleItem || it == used.end()) return;
  engine::Handle<LV_GalleryLongImgItem> view = *it;
  used.erase(it);
  free_[Slot(p)].push_back(view);
  cycleItem->belongItemId = -1;
  cycleItem->sceneObject()->SetActive(false);
}

void GalleryLongController::CheckNeedCycleLongImgItem(int p, int beforeid) {
  for (const auto& h : used_[Slot(p)]) {
    if (LV_GalleryLongImgItem* view = h.Get(); view && view->belongItemId == beforeid) {
      CycleUsedLongImgItem(p, view);
      // The loop must end here: the call above has just erased an element from the vector being
      // iterated.
      return;
    }
  }
}

void GalleryLongController::ForceCycleLongImgItem(int p) {
  auto& used = used_[Slot(p)];
  // Walks from the back because both branches erase entry i, which leaves the indexes below it
  // valid. A view that no longer exists is dropped instead of going back to the free list.
  for (size_t i = used.size(); i-- > 0;) {
    if (LV_GalleryLongImgItem* view = used[i].Get()) CycleUsedLongImgItem(p, view);
    else used.erase(used.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

// Shared first step of the three Make methods: takes a view, shows it and tags it with afterID, by
// which CheckNeedCycleLongImgItem finds it later. Without fullPosition only the height is copied:
// a cell at (120, -300) puts the row at (0, -300).
LV_GalleryLongImgItem* GalleryLongController::Place(int p, int afterID, const engine::RectTransform* originalRect,
                                                    bool fullPosition) {
  LV_GalleryLongImgItem* view = GetFreeLongImgItem(p);
  if (!view) return nullptr;
  view->sceneObject()->SetActive(true);
  view->belongItemId = afterID;
  if (originalRect) {
    const engine::Vector2 at = originalRect->anchored_position();
    if (auto* rt = view->sceneObject()->GetComponent<engine::RectTransform>())
      rt->set_anchored_position(fullPosition ? at : engine::Vector2{0, at.y});
  }
  return view;
}

LV_GalleryLongImgItem* GalleryLongController::MakeLongImgItemReplace(const std::vector<SinglePictureInfo>& picInfos,
                                                                     int p, int afterID,
                                                                     const engine::RectTransform* originalRect) {
  // The row needs entries afterID and afterID + 1, so a list of 6 accepts 0 to 4. Checking before
  // Place keeps a refused call from taking a view out of the pool.
  if (afterID < 0 || afterID + 1 >= static_cast<int>(picInfos.size())) return nullptr;
  LV_GalleryLongImgItem* view = Place(p, afterID, originalRect, false);
  if (view) view->SetItem(&picInfos[static_cast<size_t>(afterID)], &picInfos[static_cast<size_t>(afterID + 1)]);
  return view;
}

LV_GalleryLongImgItem* GalleryLongController::MakeLongImgItemReplaceFowDrawedWindow(
    const MyPictureInfo& left, const MyPictureInfo& right, int p, int afterID,
    const engine::RectTransform* originalRect) {
  LV_GalleryLongImgItem* view = Place(p, afterID, originalRect, false);
  if (view) view->SetItemForDrawedWindow(left, right);
  return view;
}

LV_GalleryLongImgItem* GalleryLongController::MakeLongImgItemReplaceFor3DGallery(
    const MyPictureInfo& left, const MyPictureInfo& right, int p, int afterID,
    const engine::RectTransform* originalRect) {
  LV_GalleryLongImgItem* view = Place(p, afterID, originalRect, true);
  if (view) view->SetItemFor3DGalleryWindow(left, right);
  return view;
}

void GalleryLongController::ProcessLongPicUnFinishedPictureInfo(std::vector<Record>& U, const std::vector<Record>& F) {
  auto& D = myUnFinishedPictureInfosForLongPicDict;
  auto& P = myUnFinishedPictureInfosForLongPic;
  D.clear();
  P.clear();
  auto collect = [&](const std::vector<Record>& list) {
    for (const Record& r : list) {
      const PictureData* c = DataHelper::GetPicData(IdOf(r));
      if (c && c->isLongItemTag) D.TryAdd(c->c_all_order, r);
    }
  };
  // The unfinished list goes first: TryAdd keeps the first record of an order, so it wins over a
  // finished record of the same half.
  collect(U);
  collect(F);
  // Partners made here join D's lookups only through `made`, so the pass over D stays the insertion order.
  std::map<int, Record> made;
  for (const auto& [order, R] : D.entries()) {
    const PictureData* c = DataHelper::GetPicData(IdOf(R));
    if (!c) continue;
    const PictureData* q = PartnerOf(*c, order);
    if (!q) continue;
    Record S;
    bool isNew = false;
    if (const Record* found = D.Find(q->c_all_order)) {
      S = *found;
    } else if (auto it = made.find(q->c_all_order); it != made.end()) {
      S = it->second;
    } else {
      // The player has no record of this half, so one is built from the catalogue, with progress 1
      // if the picture counts as finished and 0 otherwise.
      S = std::make_shared<MyPictureInfo>();
      S->picNameID = q->nameID;
      S->picClassName = c->className;
      S->isFinished = DataHelper::IsPictureHasFinished(q->nameID);
      S->paintProgress = S->isFinished ? 1.f : 0.f;
      S->specialEventType = 0;
      S->timestamp = std::to_string(GameUtil::GetCurrentTimestamp());
      isNew = true;
      made.emplace(q->c_all_order, S);
    }
    // Pairs with both halves finished are left to the finished pass.
    if (DataHelper::IsPictureHasFinished(IdOf(R)) && DataHelper::IsPictureHasFinished(IdOf(S))) continue;
    // When both halves are in D, the pair comes up twice, once from each half; the second meeting
    // stops here.
    if (Holds(P, R) || Holds(P, S)) continue;
    if (isNew) U.push_back(S);
    if (FirstHalf(R)) {
      P.push_back(R);
      P.push_back(S);
    } else {
      P.push_back(S);
      P.push_back(R);
    }
  }
  if (P.empty()) return;
  // Paired records are taken out of their old places before the block goes in front, so none
  // appears twice. A half that came from the finished list is not in U and is simply inserted.
  for (const Record& r : P)
    if (auto it = std::find(U.begin(), U.end(), r); it != U.end()) U.erase(it);
  U.insert(U.begin(), P.begin(), P.end());
}

// Works in three steps: index the halves by catalogue order, remove those with a catalogue
// partner, then put complete pairs back in front. With a second half of order 7 and its first half
// of order 8, the list [A, 7, B, 8] becomes [A, B] and then [8, 7, A, B].
void GalleryLongController::ProcessLongPicFinishedPictureInfo(std::vector<Record>& F) {
  auto& D = myFinishedPictureInfosForLongPicDict;
  auto& P = myFinishedPictureInfosForLongPic;
  D.clear();
  P.clear();
  for (const Record& r : F) {
    const PictureData* c = DataHelper::GetPicData(IdOf(r));
    if (!c) {
      LOG_ERROR("ProcessLongPicFinishedPictureInfo can not find " + IdOf(r));
      continue;
    }
    if (c->isLongItemTag) D.TryAdd(c->c_all_order, r);
  }
  // A half leaves the list for its pair (or for the unfinished pictures, where its pair stands while the partner
  // is unfinished); a half whose partner the catalogue lacks has no pair anywhere and stays an ordinary entry.
  for (const auto& [order, R] : D.entries()) {
    const PictureData* c = DataHelper::GetPicData(IdOf(R));
    if (!c || !PartnerOf(*c, order)) continue;
    if (auto it = std::find(F.begin(), F.end(), R); it != F.end()) F.erase(it);
  }
  for (const auto& [order, R] : D.entries()) {
    const PictureData* c = DataHelper::GetPicData(IdOf(R));
    if (!c) continue;
    const PictureData* q = PartnerOf(*c, order);
    if (!q) continue;
    const Record* found = D.Find(q->c_all_order);
    // D holds only halves from the finished list, so a missing partner means there is no finished
    // pair to put back.
    if (!found) continue;
    const Record S = *found;
    if (Holds(P, R) || Holds(P, S)) continue;
    if (FirstHalf(R)) {
      P.push_back(R);
      P.push_back(S);
    } else {
      P.push_back(S);
      P.push_back(R);
    }
  }
  F.insert(F.begin(), P.begin(), P.end());
}
