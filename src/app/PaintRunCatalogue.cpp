/*
 * Answers the paint command's questions about the picture catalogue: which pictures are built in,
 * whether an id exists, and which id a mistyped one comes closest to. The two list builders read
 * the current configuration and return an empty list while there is none, so the start-up load has
 * to come first. The distance, suggestion and formatting functions work on their arguments alone.
 */
#include "app/PaintRunCatalogue.h"

#include <algorithm>

#include "content/catalogue/DataHelper.h"
#include "content/catalogue/DataManager.h"
#include "content/catalogue/PictureData.h"
#include "content/configuration/TotalConfigData.h"

namespace paint_run {

std::vector<CatalogueEntry> BuiltInPictures() {
  std::vector<CatalogueEntry> out;
  const TotalConfigData* config = DataManager::CurrentConfig();
  if (!config) return out;
  for (const PictureData& p : config->picDatas)
    if (p.isLocal) out.push_back({p.nameID, p.className, p.c_room_number});
  return out;
}

bool IsKnownPicture(const std::string& id) { return DataHelper::GetGenericPicData(id) != nullptr; }

// Takes local and other pictures alike, unlike BuiltInPictures, so a suggestion can name any
// configured id.
std::vector<std::string> CatalogueIds() {
  std::vector<std::string> out;
  if (const TotalConfigData* config = DataManager::CurrentConfig())
    for (const PictureData& p : config->picDatas) out.push_back(p.nameID);
  return out;
}

// Levenshtein distance in bytes, kept in one row: after pass i, row[j] is the cost of turning the
// first i characters of a into the first j of b. "abc" against "abd" gives 1.
std::size_t EditDistance(std::string_view a, std::string_view b) {
  std::vector<std::size_t> row(b.size() + 1);
  for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    std::size_t diagonal = row[0];
    row[0] = i;
    for (std::size_t j = 1; j <= b.size(); ++j) {
      // Saved before it is overwritten, since it is the diagonal of the next column.
      const std::size_t above = row[j];
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
      diagonal = above;
    }
  }
  return row[b.size()];
}

std::optional<std::string> NearestId(std::string_view wrong, const std::vector<std::string>& ids) {
  std::optional<std::string> best;
  std::size_t bestDistance = 0;
  for (const std::string& id : ids) {
    const std::size_t d = EditDistance(wrong, id);
    // On a tie the earlier id stays.
    if (!best || d < bestDistance) {
      best = id;
      bestDistance = d;
    }
  }
  if (!best) return std::nullopt;
  const std::size_t longer = std::max(wrong.size(), best->size());
  // A third of the longer length, held between 1 and 4: 2 characters allow 1 edit, 9 allow 3, 30
  // allow 4.
  const std::size_t allowed = std::clamp<std::size_t>(longer / 3, 1, 4);
  // Distance 0 means the id is itself in the list, so there is nothing to suggest.
  if (bestDistance == 0 || bestDistance > allowed) return std::nullopt;
  return best;
}

std::string FormatList(const std::vector<CatalogueEntry>& pictures) {
  // The starting widths are those of the headings "id" and "class".
  std::size_t idWidth = 2, classWidth = 5;
  for (const CatalogueEntry& p : pictures) {
    idWidth = std::max(idWidth, p.id.size());
    classWidth = std::max(classWidth, p.className.size());
  }
  std::string out;
  const auto pad = [](const std::string& text, std::size_t width) {
    // The sizes are unsigned, so without the test a text wider than its column would wrap to a
    // huge count.
    return text + std::string(width > text.size() ? width - text.size() : 0, ' ');
  };
  // Room numbers are right-aligned in 5 columns: "42" gets three spaces, and a longer number is
  // printed whole.
  const auto add = [&](const std::string& id, const std::string& cls, const std::string& rooms) {
    out += pad(id, idWidth) + "  " + pad(cls, classWidth) + "  " +
           std::string(rooms.size() < 5 ? 5 - rooms.size() : 0, ' ') + rooms + "\n";
  };
  add("id", "class", "rooms");
  for (const CatalogueEntry& p : pictures) add(p.id, p.className, std::to_string(p.rooms));
  return out;
}

}  // namespace paint_run
