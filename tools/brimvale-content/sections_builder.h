#pragma once

#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/io/codec/json.h"
#include "package_builder.h"

namespace content_build {

// The picture sections from the picture list, each picture where its marks put it: "Picture" (the catalogue),
// "PictureLong" (long-picture halves: the second half one all-order below the first, so each finds the other),
// "PictureBonus" (class "Bonus"), "EventPicture" (the social-event class), and the two lists the app does not read
// but the content network publishes, "WallPaper" and "UnlockPicture" (pictures unlocked by a video). Story
// pictures are left out: the story sections name them. Also "Bonus", the bonus group of the bonus pictures.
engine::Json PictureSections(const std::vector<PictureSource>& pictures, const std::map<std::string, int>& room_counts);

// The daily rows are generated, never written by hand: the authored "Daily" rows are the pool, and each day of
// the window (from `past_days` before `today` to `future_days` after it) takes the next pool picture by its day
// number, so the window never repeats a picture and a day keeps its picture from one build to the next. Fails
// when the pool holds fewer distinct pictures than the window has days.
bool DailyRows(const engine::Json& pool, std::chrono::sys_days today, int past_days, int future_days,
               engine::Json* rows, std::string* error);

// One daily-update row a week of the window (beginning on its Monday): ten catalogue pictures joined by "|".
engine::Json DailyUpdateRows(const std::vector<PictureSource>& pictures, std::chrono::sys_days today, int past_days,
                             int future_days);

// "YYYY-MM-DD"; none for anything else.
std::optional<std::chrono::sys_days> ParseDay(const std::string& text);
std::string DayText(std::chrono::sys_days day);

// Checks the names every row gives: pictures in the picture sections, story pages in their books and story
// pictures, text keys of the push rows in the language table. `error` names the first broken row.
bool CheckNames(const engine::Json& document, const std::string& language_json, std::string* error);

}  // namespace content_build
