/*
 * Picks unpainted pictures by walking the gallery in order, with collectors that append to a list
 * given by the caller. Choose decides from the draw which collectors run and passes the same list
 * from one to the next. The gallery is held by reference, so it must outlive this object and stay
 * unchanged during a choice.
 */
#include "paint_ui/finish/MoreLikeThis.h"

#include <unordered_set>
#include <utility>

#include "content/catalogue/DataHelper.h"

namespace {

std::unordered_set<std::string> IdsOf(const std::vector<SinglePictureInfo>& list) {
  std::unordered_set<std::string> ids;
  // Leaves room for ids added later: 4 listed pictures reserve space for 16.
  ids.reserve(list.size() * 2 + 8);
  for (const SinglePictureInfo& info : list) ids.insert(info.picNameID);
  return ids;
}

}  // namespace

MoreLikeThis::Facts MoreLikeThis::CatalogueFacts() {
  return {[](const std::string& id) { return DataHelper::IsPictureHasPainted(id); },
          [](const std::string& id) { return DataHelper::IsPicHasWatchedUnlockVideo(id); }};
}

MoreLikeThis::MoreLikeThis(const std::vector<SinglePictureInfo>& gallery, int max, Facts facts)
    : m_gallery(gallery), m_max(max), m_facts(std::move(facts)) {}

void MoreLikeThis::CollectAd(std::vector<SinglePictureInfo>& list) const {
  for (const SinglePictureInfo& info : m_gallery) {
    if (static_cast<int>(list.size()) >= m_max) return;
    if (info.picNameID.empty() || m_facts.isPainted(info.picNameID)) continue;
    // Once its video is watched a picture stops counting here and becomes one for CollectFree, so
    // the two do not overlap.
    if (info.unlockType == PicUnlockType::Video && !m_facts.hasWatchedUnlockVideo(info.picNameID)) list.push_back(info);
  }
}

void MoreLikeThis::CollectFree(std::vector<SinglePictureInfo>& list, int needNumber) const {
  std::unordered_set<std::string> ids = IdsOf(list);
  // Counts this call's additions, not the list's size; a needNumber of 0 or less adds nothing.
  int added = 0;
  for (const SinglePictureInfo& info : m_gallery) {
    if (added >= needNumber) return;
    if (info.picNameID.empty() || ids.count(info.picNameID) || m_facts.isPainted(info.picNameID)) continue;
    // An unlock type other than None or Video fits neither this test nor CollectAd's, so such a
    // picture can come in only through CollectAll.
    const bool free = info.unlockType == PicUnlockType::None ||
                      (info.unlockType == PicUnlockType::Video && m_facts.hasWatchedUnlockVideo(info.picNameID));
    if (!free) continue;
    list.push_back(info);
    ids.insert(info.picNameID);
    ++added;
  }
}

void MoreLikeThis::CollectAll(std::vector<SinglePictureInfo>& list) const {
  std::unordered_set<std::string> ids = IdsOf(list);
  for (const SinglePictureInfo& info : m_gallery) {
    if (static_cast<int>(list.size()) >= m_max) return;
    if (info.picNameID.empty() || ids.count(info.picNameID) || m_facts.isPainted(info.picNameID)) continue;
    list.push_back(info);
    // Recorded at once, so an id repeated later in the gallery is not taken twice.
    ids.insert(info.picNameID);
  }
}

std::vector<SinglePictureInfo> MoreLikeThis::Choose(float draw) const {
  std::vector<SinglePictureInfo> list;
  // Leaves before the reserve below, where a negative max would turn into a huge size.
  if (m_max <= 0) return list;
  list.reserve(static_cast<size_t>(m_max));
  if (draw >= 0.5f) {
    CollectAd(list);
    // With max 6 and 4 ad pictures found, up to 2 free ones follow; with 6 found, none do. The
    // list stays shorter when the gallery runs out.
    CollectFree(list, m_max - static_cast<int>(list.size()));
  } else {
    CollectAll(list);
  }
  return list;
}

float MoreLikeThisDraw() {
  static std::mt19937 generator{std::random_device{}()};
  return std::uniform_real_distribution<float>(0.f, 1.f)(generator);
}
