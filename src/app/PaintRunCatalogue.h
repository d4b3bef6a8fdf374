#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The pictures the paint run can name, from the loaded catalogue (the start-up load must be done).
namespace paint_run {

struct CatalogueEntry {
  std::string id;
  std::string className;
  int rooms = 0;  // as the catalogue records them
};

// The catalogue's built-in pictures (those the package carries), in catalogue order.
std::vector<CatalogueEntry> BuiltInPictures();
// Whether the catalogue knows the id (any kind of picture record).
bool IsKnownPicture(const std::string& id);
// Every id the catalogue lists.
std::vector<std::string> CatalogueIds();

// The edit distance (insertions, deletions, substitutions; bytes, case-sensitive).
std::size_t EditDistance(std::string_view a, std::string_view b);
// The nearest of `ids` to `wrong`, when it is near enough to be a slip (at most a third of the longer name, and at
// least 1 and at most 4 edits); the first of equally near ones.
std::optional<std::string> NearestId(std::string_view wrong, const std::vector<std::string>& ids);

// The `--list` table: a header, then one aligned line per picture.
std::string FormatList(const std::vector<CatalogueEntry>& pictures);

}  // namespace paint_run
