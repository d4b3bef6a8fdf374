#pragma once

// The localisation keys of the month names, January first; the calendar and the list's month rows share them.
inline constexpr const char* kDailyMonthKeys[12] = {"January",   "February", "March",    "April",
                                                    "May",       "June",     "July",     "August",
                                                    "September", "October",  "November", "December"};

// The key of a date's month (1..12); empty for a month outside that range.
inline const char* DailyMonthKey(int month) { return month >= 1 && month <= 12 ? kDailyMonthKeys[month - 1] : ""; }
