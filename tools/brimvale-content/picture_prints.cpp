/*
 * Reduces a built picture to a short fingerprint and compares it with a recorded list. PrintOf
 * hashes the room and colour data, PrintLine writes the result as a row, and ReadPrintList reads
 * such rows back, so the two text forms must stay in step. CheckPrints then sets the built prints
 * against the list and gathers its findings into one message.
 */
#include "picture_prints.h"

#include <cstdio>
#include <sstream>
#include <vector>

namespace content_build {
namespace {

struct Fnv1a {
  std::uint64_t value = 14695981039346656037ull;
  // Feeds the four bytes lowest first by shifting, so the hash does not depend on the machine's
  // byte order: 258 goes in as 2, 1, 0, 0. The cast to unsigned gives negative values a fixed bit
  // pattern too.
  void Add(int v) {
    const auto u = static_cast<std::uint32_t>(v);
    for (int shift = 0; shift < 32; shift += 8) {
      value ^= (u >> shift) & 0xFFu;
      value *= 1099511628211ull;
    }
  }
};

// Empty cells are kept, so "a", tab, tab, "b" gives three cells. There is always at least one,
// which lets ReadPrintList look at cells[0] without a test.
std::vector<std::string> SplitTabs(const std::string& line) {
  std::vector<std::string> out;
  std::string::size_type start = 0;
  while (true) {
    const auto tab = line.find('\t', start);
    out.push_back(line.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
    if (tab == std::string::npos) return out;
    start = tab + 1;
  }
}

std::optional<int> Count(const std::string& text) {
  // Digits only, so signs and spaces are refused. At most six of them, which keeps stoi from
  // overflowing.
  if (text.empty() || text.size() > 6 || text.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
  return std::stoi(text);
}

}  // namespace

// The order of the fields and of the rooms is part of the hash. Adding, dropping or moving a field
// here changes the prints and makes the recorded rows fail in CheckPrints.
PicturePrint PrintOf(const ImageMetaData& meta) {
  Fnv1a h;
  for (const RoomData& r : meta.roomDatas) {
    for (const int v : {r.id, r.valid, r.notPaintCol, r.px, r.py, r.R, r.G, r.B}) h.Add(v);
  }
  for (const RoomGroupData& g : meta.roomGroupsData) {
    // The number of ids goes in ahead of the ids, so that it is fixed where one group ends and the
    // next begins.
    for (const int v : {g.R, g.G, g.B, static_cast<int>(g.roomIds.size())}) h.Add(v);
    for (const int id : g.roomIds) h.Add(id);
  }
  char hex[17];
  // Padded with zeros to 16 lower-case digits, the only form ReadPrintList accepts; the 17th byte
  // holds the terminator.
  std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(h.value));
  return {static_cast<int>(meta.roomDatas.size()), static_cast<int>(meta.roomGroupsData.size()), hex};
}

std::string PrintLine(const std::string& id, const PicturePrint& print) {
  return id + "\t" + std::to_string(print.rooms) + "\t" + std::to_string(print.colours) + "\t" + print.hash;
}

bool ReadPrintList(const std::string& text, PrintList* out, std::string* error) {
  out->clear();
  std::istringstream in(text);
  int number = 0;
  for (std::string line; std::getline(in, line);) {
    ++number;
    // Without this, a file with Windows line ends would give "retired\r", which does not match the
    // word below.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    const std::vector<std::string> cells = SplitTabs(line);
    const std::string where = "picture_prints.tsv line " + std::to_string(number) + ": ";
    if (cells[0].empty()) {
      *error = where + "no id";
      return false;
    }
    if (out->count(cells[0])) {
      *error = where + "'" + cells[0] + "' is listed twice";
      return false;
    }
    if (cells.size() == 2 && cells[1] == "retired") {
      (*out)[cells[0]] = std::nullopt;
      continue;
    }
    // Any other number of cells leaves both counts empty, so the test below stops before it reads
    // cells[3].
    const auto rooms = cells.size() == 4 ? Count(cells[1]) : std::nullopt;
    const auto colours = cells.size() == 4 ? Count(cells[2]) : std::nullopt;
    if (!rooms || !colours || cells[3].size() != 16 ||
        cells[3].find_first_not_of("0123456789abcdef") != std::string::npos) {
      *error = where + "expected \"id<TAB>rooms<TAB>colours<TAB>hash\" or \"id<TAB>retired\"";
      return false;
    }
    (*out)[cells[0]] = PicturePrint{*rooms, *colours, cells[3]};
  }
  return true;
}

bool CheckPrints(const std::map<std::string, PicturePrint>& built, const PrintList& list, std::string* error) {
  std::string problems, missing;
  const auto describe = [](const PicturePrint& p) {
    return std::to_string(p.rooms) + " rooms, " + std::to_string(p.colours) + " colours, " + p.hash;
  };
  // Only built pictures are looked at; a recorded id that was not built raises nothing. The
  // retired case must be tested before the prints are compared, because a retired row has no print
  // to read.
  for (const auto& [id, print] : built) {
    const auto row = list.find(id);
    if (row == list.end()) {
      missing += "\n" + PrintLine(id, print);
    } else if (!row->second) {
      problems += "\npicture " + id + ": the id is retired (it shipped before with other rooms); give it a new id";
    } else if (*row->second != print) {
      problems += "\npicture " + id + ": its rooms or colours changed (recorded " + describe(*row->second) +
                  ", built " + describe(print) + "). Saves name rooms by id, so ship it under a new id and mark " + id +
                  " retired in picture_prints.tsv";
    }
  }
  // New pictures are collected apart, so their rows stand together at the end of the message,
  // ready to be copied into the list.
  if (!missing.empty()) problems += "\nnew pictures: add these lines to content/pictures/picture_prints.tsv:" + missing;
  if (problems.empty()) return true;
  *error = problems.substr(1);
  return false;
}

}  // namespace content_build
