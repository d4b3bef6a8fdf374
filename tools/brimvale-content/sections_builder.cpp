/*
 * Derives the catalogue sections from the picture marks, the daily and weekly rows from a calendar
 * window, and checks the names that sections use for each other. PictureSections takes its base
 * rows from PictureRows and sorts them into sections. DailyRows and DailyUpdateRows choose by the
 * date itself and keep no state, so a given day or week gets the same choice from the same list
 * whenever the build runs. CheckNames needs the finished document, because it compares sections
 * from different sources.
 */
#include "sections_builder.h"

#include <cstdio>
#include <set>

#include "content/configuration/ConfigText.h"

namespace content_build {
namespace {

using std::chrono::days;
using std::chrono::sys_days;

constexpr const char* kEventClass = "Facebook3333";
constexpr const char* kBonusClass = "Bonus";
// The extra class of a picture with a skeleton animation.
constexpr const char* kAnimatedClass = "GIF";
// The catalogue's special class (the global setting 10001 of the authored document).
constexpr const char* kSpecialClass = "Special";

bool Has(const PictureSource& p, const char* flag) {
  for (const auto& f : p.flags) {
    if (f == flag) return true;
  }
  return false;
}

// A missing key and a value that is not a string both read as empty, which the callers treat as no
// name.
std::string Text(const engine::Json& row, const char* key) {
  const auto it = row.find(key);
  return it != row.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

engine::Json PictureSections(const std::vector<PictureSource>& pictures,
                             const std::map<std::string, int>& room_counts) {
  // Story pictures are taken out before PictureRows runs, so they use up no c_id and no place in
  // the order. Row i then belongs to listed[i], which the loop below depends on.
  std::vector<PictureSource> listed;
  for (const auto& p : pictures) {
    if (!Has(p, "story")) listed.push_back(p);
  }
  engine::Json rows = PictureRows(listed, room_counts);
  engine::Json out = engine::Json::object();
  // The sections are created up front, so one without pictures still appears as an empty list.
  for (const char* key : {"Picture", "PictureLong", "PictureBonus", "EventPicture", "WallPaper", "UnlockPicture"}) {
    out[key] = engine::Json::array();
  }
  std::string bonusList;
  // Carries the order of the latest "long1" picture to the "long2" that follows it. The first half
  // must therefore come before its second half in the picture list.
  int firstHalfOrder = -1;
  for (std::size_t i = 0; i < listed.size(); ++i) {
    const PictureSource& p = listed[i];
    engine::Json row = rows[i];
    const bool network = Has(p, "network");
    // Replaces the 1 that PictureRows gave each picture: one that ships only on the network is not
    // local.
    row["c_local"] = network ? 0 : 1;
    row["c_LocalNew"] = network ? 0 : 1;
    if (Has(p, "new")) row["c_newFlag"] = 1;
    if (Has(p, "choice")) row["c_choice_tag"] = 1;
    if (Has(p, "top100")) row["c_top100_tag"] = 1;
    if (Has(p, "topweek")) row["c_topweek_tag"] = 1;
    if (Has(p, "daily")) row["c_daily_flag"] = 1;
    // The mark can only add a wallpaper. A picture taller than wide already has 1 from
    // PictureRows.
    if (Has(p, "wallpaper")) row["c_wallpaper"] = 1;
    std::string viceClasses;
    if (Has(p, "animated")) viceClasses = kAnimatedClass;
    // A picture with both marks gets "GIF,Special"; the comma is added only when something stands
    // before it.
    if (Has(p, "special")) viceClasses += std::string(viceClasses.empty() ? "" : ",") + kSpecialClass;
    if (!viceClasses.empty()) row["c_viceclass"] = viceClasses;
    for (const auto& f : p.flags)
      if (const int type = RecolourType(f); type > 0) row["c_icon_color_type"] = std::to_string(type);
    // push_back stores a copy of the row as it is now. The class and order changes made further
    // down do not reach UnlockPicture or WallPaper, so moving these lines would change what those
    // sections hold.
    if (Has(p, "video")) {
      row["c_unlock_type"] = "video";
      out["UnlockPicture"].push_back(row);
    }
    if (row["c_wallpaper"] == 1) out["WallPaper"].push_back(row);
    // The chain puts each picture in exactly one of the four catalogue sections. When several of
    // these marks are set, the first one tested wins.
    if (Has(p, "long1")) {
      row["c_longpic_tag"] = 1;
      firstHalfOrder = row["c_all_order"].get<int>();
      out["PictureLong"].push_back(row);
    } else if (Has(p, "long2")) {
      row["c_longpic_tag"] = 2;
      // One below the first half: if that has 40, this gets 39. The other orders are multiples of
      // ten, so no picture falls between the halves.
      row["c_all_order"] = firstHalfOrder - 1;
      row["c_tutorial_order"] = firstHalfOrder - 1;
      out["PictureLong"].push_back(row);
    } else if (Has(p, "bonus")) {
      row["c_class"] = kBonusClass;
      bonusList += (bonusList.empty() ? "" : "|") + p.id;
      out["PictureBonus"].push_back(row);
    } else if (Has(p, "event")) {
      row["c_class"] = kEventClass;
      out["EventPicture"].push_back(row);
    } else {
      out["Picture"].push_back(row);
    }
  }
  out["Bonus"] = engine::Json::array();
  // The bonus ids go into a single row, joined with '|'. Without bonus pictures the section stays
  // an empty list.
  if (!bonusList.empty()) out["Bonus"].push_back({{"c_id", 1}, {"PictureList", bonusList}});
  return out;
}

std::optional<sys_days> ParseDay(const std::string& text) {
  int y = 0;
  unsigned m = 0, d = 0;
  char tail = 0;
  // The final %c is there to catch trailing text: "2025-01-05" fills three fields and passes,
  // "2025-01-05x" fills four and is refused. Leading zeros are not required.
  if (std::sscanf(text.c_str(), "%d-%u-%u%c", &y, &m, &d, &tail) != 3) return std::nullopt;
  const std::chrono::year_month_day ymd{std::chrono::year{y}, std::chrono::month{m}, std::chrono::day{d}};
  // Refuses days that the calendar does not have, such as 2025-02-30.
  if (!ymd.ok()) return std::nullopt;
  return sys_days(ymd);
}

std::string DayText(sys_days day) {
  const std::chrono::year_month_day ymd{day};
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(ymd.year()), static_cast<unsigned>(ymd.month()),
                static_cast<unsigned>(ymd.day()));
  return text;
}

bool DailyRows(const engine::Json& pool, sys_days today, int past_days, int future_days, engine::Json* rows,
               std::string* error) {
  std::vector<engine::Json> entries;
  std::set<std::string> seen;
  if (pool.is_array()) {
    for (const auto& row : pool) {
      const std::string name = Text(row, "c_name");
      // The first row for a picture wins and later ones are dropped. Repeats would otherwise show
      // a picture twice in one window.
      if (!name.empty() && seen.insert(name).second) entries.push_back(row);
    }
  }
  // The 1 is today. With 2 past and 3 future days the window is 6, and the pool must hold at least
  // that many pictures. This also keeps `size` below from being 0, as long as the day counts are
  // not negative.
  const int window = past_days + 1 + future_days;
  if (static_cast<int>(entries.size()) < window) {
    *error = "the Daily pool holds " + std::to_string(entries.size()) + " distinct pictures; the window of " +
             std::to_string(window) + " days needs one a day";
    return false;
  }
  *rows = engine::Json::array();
  for (int offset = -past_days; offset <= future_days; ++offset) {
    const sys_days day = today + days(offset);
    const long long number = day.time_since_epoch().count();
    const auto size = static_cast<long long>(entries.size());
    // The day number, counted from 1970-01-01, picks the entry. With 7 entries, day 20100 takes
    // index 3 and the next day index 4, so no picture repeats within the window. The second
    // remainder is for days before 1970: -1 gives 6 instead of a negative index. Changing the
    // pool's size or order moves pictures to other dates.
    engine::Json row = entries[static_cast<std::size_t>(((number % size) + size) % size)];
    // The day number doubles as the id, so a date keeps its c_id however the window moves.
    row["c_id"] = number;
    row["c_valid_date"] = DayText(day);
    // Only a default: a value given in the pool row is kept.
    if (!row.contains("c_local")) row["c_local"] = 1;
    rows->push_back(std::move(row));
  }
  return true;
}

engine::Json DailyUpdateRows(const std::vector<PictureSource>& pictures, sys_days today, int past_days,
                             int future_days) {
  std::vector<std::string> catalogue;
  for (const auto& p : pictures) {
    if (!Has(p, "story") && !Has(p, "bonus") && !Has(p, "event") && !Has(p, "long1") && !Has(p, "long2")) {
      catalogue.push_back(p.id);
    }
  }
  engine::Json rows = engine::Json::array();
  // Must stay ahead of the loop, which takes remainders by the size of the catalogue.
  if (catalogue.empty()) return rows;
  // Monday of the first week of the window.
  const sys_days first = today - days(past_days);
  const std::chrono::weekday wd{first};
  // c_encoding counts Sunday as 0, so this steps back 0 days from a Monday, 2 from a Wednesday and
  // 6 from a Sunday. The first row can thus begin before the window does.
  sys_days monday = first - days((wd.c_encoding() + 6) % 7);
  for (int id = 1; monday <= today + days(future_days); ++id, monday += days(7)) {
    std::string list;
    // Mondays lie seven days apart, so this number grows by exactly 1 from one row to the next.
    const long long week = monday.time_since_epoch().count() / 7;
    // Up to ten pictures in a row, wrapping at the end, with the start moving on by 3 a week. With
    // 25 pictures, week 10 starts at index 5 and week 11 at 8, so neighbouring weeks share
    // pictures. The bound on the catalogue's size keeps a short one from repeating within a list.
    for (std::size_t k = 0; k < 10 && k < catalogue.size(); ++k) {
      list += (k ? "|" : "") + catalogue[static_cast<std::size_t>((week * 3 + static_cast<long long>(k)) %
                                                                  static_cast<long long>(catalogue.size()))];
    }
    rows.push_back({{"c_id", id}, {"beginDay", DayText(monday)}, {"PictureList", list}});
  }
  return rows;
}

bool CheckNames(const engine::Json& document, const std::string& language_json, std::string* error) {
  const auto names = [&](const char* section, const char* key) {
    std::set<std::string> out;
    if (const auto it = document.find(section); it != document.end() && it->is_array()) {
      for (const auto& row : *it) out.insert(Text(row, key));
    }
    return out;
  };
  std::set<std::string> pictures;
  // A picture may be listed in any of these four sections, so the known names are taken from them
  // together. A new section that holds pictures of its own has to be added here, or references to
  // them are refused.
  for (const char* s : {"Picture", "PictureLong", "PictureBonus", "EventPicture"}) {
    const auto n = names(s, "c_name");
    pictures.insert(n.begin(), n.end());
  }
  const auto storyPictures = names("StoryBookPicture", "c_name");
  const auto books = names("StoryBookInfo", "c_name");
  // Stays empty when the language text has no Language list, and any text key that PushInfo names
  // is then refused.
  std::set<std::string> keys;
  if (const auto language = engine::TryParseJsonText(language_json, error)) {
    if (const auto rows = language->find("Language"); rows != language->end() && rows->is_array()) {
      for (const auto& row : *rows) keys.insert(Text(row, "c_id"));
    }
  }
  // One row for each reference between sections; a new kind of reference needs only a new row. The
  // rows point at the sets above, which must be filled before the loop runs.
  const struct {
    const char* section;
    const char* key;
    const std::set<std::string>* known;
    char list;  // 0: one name; otherwise the separator of a list of names
    const char* what;
  } refs[] = {
      {"Cover", "c_name", &pictures, 0, "picture"},
      {"Daily", "c_name", &pictures, 0, "picture"},
      {"DailyUpdate", "PictureList", &pictures, '|', "picture"},
      {"Bonus", "PictureList", &pictures, '|', "picture"},
      {"NewuserPicture1", "c_picture", &pictures, 0, "picture"},
      {"Banner", "c_picId", &pictures, 0, "picture"},
      {"TalkText", "pic", &pictures, 0, "picture"},
      {"TalkTextPos", "pic", &pictures, 0, "picture"},
      {"WallPaper", "c_name", &pictures, 0, "picture"},
      {"UnlockPicture", "c_name", &pictures, 0, "picture"},
      {"StoryBook", "c_pic_name", &storyPictures, 0, "story picture"},
      {"StoryBook", "c_name", &books, 0, "story book"},
      {"PushInfo", "c_content", &keys, ',', "text key"},
  };
  for (const auto& ref : refs) {
    const auto it = document.find(ref.section);
    // An absent section is no error, since it cannot name anything wrong.
    if (it == document.end() || !it->is_array()) continue;
    for (const auto& row : *it) {
      const std::string value = Text(row, ref.key);
      if (value.empty()) continue;  // an empty name names nothing (a banner filled at run time)
      // A separator of 0 means that the whole value is one name; otherwise each part is looked up
      // by itself, so "a|b" needs both a and b to exist. The first unknown name ends the check.
      const auto parts = ref.list ? config_text::Split(value, ref.list, false) : std::vector<std::string>{value};
      for (const auto& name : parts) {
        if (ref.known->count(name)) continue;
        *error = std::string(ref.section) + " names the " + ref.what + " '" + name + "', which does not exist";
        return false;
      }
    }
  }
  return true;
}

}  // namespace content_build
