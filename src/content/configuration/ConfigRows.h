/*
 * Mirrors the stored configuration document as plain structs, with ConfigDocumentRows gathering
 * the sections into one object. Member names double as JSON keys, so renaming a member changes the
 * key it is read from, and a new field needs both a member and an entry in its BRIMVALE_JSON list.
 * Dates, type names, lists and colours stay raw text here. Turning them into the typed records of
 * ConfigSections.h is a later step.
 */
#pragma once

// The rows of the configuration document as stored: every key by its stored name and JSON type. A value of
// the wrong JSON type fails the whole document; the reader (LV_ConfigResolver) turns rows into records.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/io/codec/json.h"

using OptText = std::optional<std::string>;

// One row type serves the Picture, PictureLong, PictureBonus and EventPicture sections, so a
// change here reaches all four. The optional texts can tell an absent value from an empty one.
struct PictureRow {
  int32_t c_id = -1;
  OptText c_name, c_class, c_viceclass;
  int32_t c_order = -1, c_all_order = -1, c_tutorial_order = -1;
  // c_local starts at 1 while the other flags start at 0, so a freshly made row counts as local.
  int32_t c_local = 1, c_LocalNew = 0, c_newFlag = 0, c_choice_tag = 0, c_top100_tag = 0, c_topweek_tag = 0,
          c_daily_flag = 0, c_wallpaper = 0, c_longpic_tag = 0, c_room_number = 0;
  OptText c_icon_color_type, c_unlock_type, c_feature, c_valid_type, c_valid_date, c_end_date, c_valid_playdays,
      c_end_playdays;
  BRIMVALE_JSON(PictureRow, c_id, c_name, c_class, c_viceclass, c_order, c_all_order, c_tutorial_order, c_local,
                c_LocalNew, c_newFlag, c_choice_tag, c_top100_tag, c_topweek_tag, c_daily_flag, c_wallpaper,
                c_longpic_tag, c_room_number, c_icon_color_type, c_unlock_type, c_feature, c_valid_type, c_valid_date,
                c_end_date, c_valid_playdays, c_end_playdays)
};

// Here c_order starts at 0, unlike the -1 of the other rows that have an order; c_playdays does
// start at -1.
struct NewUserRow {
  int32_t c_random = 0;
  OptText c_group, c_picture;
  int32_t c_playdays = -1, c_order = 0;
  BRIMVALE_JSON(NewUserRow, c_random, c_group, c_picture, c_playdays, c_order)
};

// The value is text whatever its id means, including the document version under id 0.
struct GlobalRow {
  int32_t c_id = -1;
  OptText c_data;
  BRIMVALE_JSON(GlobalRow, c_id, c_data)
};

// PictureList is a single text, and the DailyUpdate record keeps it as one too.
struct DailyUpdateRow {
  int32_t c_id = -1;
  std::string beginDay, PictureList;
  BRIMVALE_JSON(DailyUpdateRow, c_id, beginDay, PictureList)
};

// PictureList is a single text here but a vector in BonusData, so it has to be split on the way.
struct BonusRow {
  int32_t c_id = -1;
  std::string PictureList;
  BRIMVALE_JSON(BonusRow, c_id, PictureList)
};

struct TalkRow {
  int32_t c_id = 0;
  std::string pic, talk;
  int32_t likenum = 0;
  std::string language;
  BRIMVALE_JSON(TalkRow, c_id, pic, talk, likenum, language)
};

// ConfigDocumentRows has no section of this type, so these rows are read separately. A new row has
// scales of 0, unlike the 1 and -1 that TalkTextPosData::Init sets.
struct TalkTextPosRow {
  std::string pic;
  float kuang_x = 0, kuang_y = 0, gou_x = 0, gou_y = 0, gou_scale_x = 0, gou_scale_y = 0;
  BRIMVALE_JSON(TalkTextPosRow, pic, kuang_x, kuang_y, gou_x, gou_y, gou_scale_x, gou_scale_y)
};

struct CoverRow {
  int32_t c_id = -1;
  std::string c_name, c_title, c_content;
  BRIMVALE_JSON(CoverRow, c_id, c_name, c_title, c_content)
};

// c_type and c_goto are texts here and enums in BannerConfig, and the two dates become DateTime
// values there.
struct BannerRow {
  int32_t c_id = -1;
  std::string c_type;
  int32_t c_order = -1;
  std::string c_eventId, c_buildVersion, c_goto, c_picId, c_title, c_content, c_valid_date, c_end_date, c_title_new,
      c_content_new;
  BRIMVALE_JSON(BannerRow, c_id, c_type, c_order, c_eventId, c_buildVersion, c_goto, c_picId, c_title, c_content,
                c_valid_date, c_end_date, c_title_new, c_content_new)
};

// The starting c_local of 1 agrees with DailyConfig, whose isLocal starts as true.
struct DailyRow {
  int32_t c_id = -1;
  std::string c_name, c_valid_date;
  int32_t c_local = 1;
  std::string c_icon_color_type;
  BRIMVALE_JSON(DailyRow, c_id, c_name, c_valid_date, c_local, c_icon_color_type)
};

// There is no local flag, in line with StoryPicConfig, which reports its pictures as not local.
struct StoryPictureRow {
  int32_t c_id = -1;
  std::string c_name, c_class, c_icon_color_type;
  BRIMVALE_JSON(StoryPictureRow, c_id, c_name, c_class, c_icon_color_type)
};

// c_collection, c_key and c_collection_text are single texts here, while StoryItemConfig holds
// optional lists of strings.
struct StoryPageRow {
  int32_t c_id = -1, c_order = -1;
  std::string c_name, c_storyId, c_pic_name, c_collection, c_key, c_collection_text, c_loading_text, c_finish_text,
      c_title_text, c_valid_type, c_valid_date, c_end_date;
  BRIMVALE_JSON(StoryPageRow, c_id, c_order, c_name, c_storyId, c_pic_name, c_collection, c_key, c_collection_text,
                c_loading_text, c_finish_text, c_title_text, c_valid_type, c_valid_date, c_end_date)
};

// c_bg_rgba is one text, while StoryMetadata has three separate background colours. c_unlocktype
// is the only text in this row that can be absent.
struct StoryBookRow {
  int32_t c_id = -1, c_order = -1;
  std::string c_name, c_creator_name, c_creator_portrait, c_title, c_content, c_detailcover, c_valid_type, c_valid_date,
      c_end_date;
  OptText c_unlocktype;
  std::string c_bg_rgba;
  BRIMVALE_JSON(StoryBookRow, c_id, c_order, c_name, c_creator_name, c_creator_portrait, c_title, c_content,
                c_detailcover, c_valid_type, c_valid_date, c_end_date, c_unlocktype, c_bg_rgba)
};

// c_type must be spelled exactly as PushInfo::GetPushType compares it, or the text falls under
// Others.
struct PushRow {
  int32_t c_id = 0;
  std::string c_type, c_content;
  BRIMVALE_JSON(PushRow, c_id, c_type, c_content)
};

// The sections the reader takes, by their stored names; the rest of the document is skipped.
struct ConfigDocumentRows {
  // These names are the section keys, so their uneven spelling, as in NewuserPicture1, has to
  // stay.
  std::vector<PictureRow> Picture, PictureLong, PictureBonus, EventPicture;
  std::vector<NewUserRow> NewuserPicture1;
  std::vector<GlobalRow> Global;
  std::vector<DailyUpdateRow> DailyUpdate;
  std::vector<BonusRow> Bonus;
  std::vector<TalkRow> TalkText;
  std::vector<CoverRow> Cover;
  std::vector<BannerRow> Banner;
  std::vector<DailyRow> Daily;
  // A single optional text, not a list of rows like the other sections.
  OptText Language;
  std::vector<StoryPictureRow> StoryBookPicture;
  std::vector<StoryPageRow> StoryBook;
  std::vector<StoryBookRow> StoryBookInfo;
  std::vector<PushRow> PushInfo;
  BRIMVALE_JSON(ConfigDocumentRows, Picture, PictureLong, PictureBonus, EventPicture, NewuserPicture1, Global,
                DailyUpdate, Bonus, TalkText, Cover, Banner, Daily, Language, StoryBookPicture, StoryBook,
                StoryBookInfo, PushInfo)
};
