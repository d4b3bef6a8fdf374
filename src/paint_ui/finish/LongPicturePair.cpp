/*
 * Finds the partner of a long picture's half at the neighbouring catalogue order. The two public
 * rules choose which orders to fetch, and Pair validates the result for both. The catalogue is
 * reached through Lookup alone, so all three of its functions must be set.
 */
#include "paint_ui/finish/LongPicturePair.h"

#include "content/catalogue/DataHelper.h"
#include "content/catalogue/PictureData.h"

namespace {

// A neighbouring order alone proves nothing: the record there may be missing, an ordinary picture
// or the wrong half, so both tags are checked as well as both finished states.
std::optional<LongPicturePair> Pair(const PictureData* first, const PictureData* second,
                                    const LongPicturePair::Lookup& lookup) {
  if (!first || !second) return std::nullopt;
  if (!first->isLongItemTag || !first->isFirstLongItemTag) return std::nullopt;
  if (!second->isLongItemTag || second->isFirstLongItemTag) return std::nullopt;
  if (!lookup.isFinished(first->nameID) || !lookup.isFinished(second->nameID)) return std::nullopt;
  return LongPicturePair{first->nameID, second->nameID};
}

}  // namespace

LongPicturePair::Lookup LongPicturePair::Catalogue() {
  return {[](const std::string& id) -> const PictureData* { return DataHelper::GetPicData(id); },
          [](int order) -> const PictureData* { return DataHelper::GetLongPicData(order); },
          [](const std::string& id) { return DataHelper::IsPictureHasFinished(id); }};
}

std::optional<LongPicturePair> LongPicturePair::FromEitherHalf(const std::string& picName, const Lookup& lookup) {
  const PictureData* own = lookup.record(picName);
  if (!own || !own->isLongItemTag) return std::nullopt;
  const int order = own->c_all_order;
  // A first half at order 7 looks for its second at 6; a second half at 6 looks for its first at
  // 7.
  if (own->isFirstLongItemTag) return Pair(lookup.byOrder(order), lookup.byOrder(order - 1), lookup);
  return Pair(lookup.byOrder(order + 1), lookup.byOrder(order), lookup);
}

std::optional<LongPicturePair> LongPicturePair::FromSecondHalf(const std::string& picName, const Lookup& lookup) {
  const PictureData* own = lookup.record(picName);
  if (!own) return std::nullopt;
  const int order = own->c_all_order;
  // No tag check is needed above: a first half at order 7 is passed here as the second of orders 8
  // and 7, and Pair refuses it by its tag.
  return Pair(lookup.byOrder(order + 1), lookup.byOrder(order), lookup);
}
