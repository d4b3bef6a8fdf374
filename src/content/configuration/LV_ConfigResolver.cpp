/*
 * Turns the configuration document into typed records. ParseCompressdBytes unzips and checks the
 * text, Parse binds the JSON to row structs, and Build converts them section by section. Failures
 * have two levels: an archive, encoding or JSON error loses the whole document, while a bad row or
 * field inside it is skipped or given a default. The language section is an archive of its own
 * inside the document, and if it fails only its rows are lost. Banner texts with several variants
 * are chosen during the build, so one parsed document keeps its choice.
 */
#include "content/configuration/LV_ConfigResolver.h"

#include <algorithm>
#include <cstdio>
#include <random>

#include "content/configuration/ConfigText.h"
#include "content/configuration/LV_ConfigResolverTool.h"
#include "engine/core/log.h"
#include "engine/io/codec/base64.h"
#include "engine/io/codec/utf8.h"
#include "engine/io/codec/zip.h"
#include "storage/StorageName.h"

namespace {

// Stand in for dates that are empty or do not parse: a picture or banner without a start counts as
// already begun, and one without an end stays open.
const engine::DateTime kNoStartDate = engine::DateTime::Of(1970, 1, 1);
const engine::DateTime kNoEndDate = engine::DateTime::Of(3008, 1, 1);
// The largest int32_t, so a "days <= end" test holds for every day count.
constexpr int32_t kNoEndPlayDay = 2147483647;

// The count must be at least 1, since count - 1 would wrap for 0. Both bounds are inclusive: a
// count of 3 gives 0, 1 or 2. The generator is seeded once and shared by later calls.
size_t UniformPick(size_t count) {
  static std::mt19937 generator{std::random_device{}()};
  return std::uniform_int_distribution<size_t>(0, count - 1)(generator);
}

// Lets callers treat a missing text as an empty one. The fallback is static so that the returned
// reference outlives the call; otherwise it points into the given optional.
const std::string& Text(const OptText& text) {
  static const std::string kEmpty;
  return text ? *text : kEmpty;
}

// Text that is not a number gives -1.
int32_t ColorReplacementType(const std::string& text) { return config_text::ParseInt(text).value_or(-1); }

// Keeps "no list" apart from a list: empty text gives none, which GetCollectionText checks for
// before searching.
std::optional<std::vector<std::string>> SplitOrNone(const std::string& text, char separator) {
  if (text.empty()) return std::nullopt;
  return config_text::Split(text, separator, false);
}

// Appends instead of replacing, so several sections can be joined in one list. A row without a
// name is dropped with a warning and the rest go on.
void ParsePictures(const std::vector<PictureRow>& rows, std::vector<PictureData>& out) {
  for (const PictureRow& row : rows) {
    if (Text(row.c_name).empty()) {
      LOG_WARNING("ConfigParser: ParsePicData(): c_name is empty!");
      continue;
    }
    out.push_back(LV_ConfigResolver::ToPictureData(row));
  }
}

// Gathers rows into groups in the order the group names first appear. A group takes its c_random
// from the row that created it; later rows only add pictures.
std::vector<NewUserPicConfig> ParseNewUserGroups(const std::vector<NewUserRow>& rows) {
  std::vector<NewUserPicConfig> groups;
  // The pointer leads into the vector and is good only until the next push_back, so the caller
  // takes a new one after adding a group.
  auto find = [&](const std::string& name) -> NewUserPicConfig* {
    for (auto& g : groups)
      if (g.groupName == name) return &g;
    return nullptr;
  };
  for (const NewUserRow& row : rows) {
    const std::string& group = Text(row.c_group);
    if (group.empty()) continue;
    // The group named "empty" is recorded once, with its flag set and no picture list, and any
    // pictures on its rows are ignored.
    if (group == "empty") {
      if (!find(group)) groups.push_back({row.c_random, true, group, std::nullopt});
      continue;
    }
    const std::string& picture = Text(row.c_picture);
    // Checked before the group is created, so a group whose rows are all unusable does not appear.
    if (picture.empty() || row.c_playdays < 0) continue;
    NewUserPicConfig* g = find(group);
    if (!g) {
      groups.push_back({row.c_random, false, group, std::vector<NewUserPicInfo>{}});
      g = &groups.back();
    }
    if (!g->pictureInfos) g->pictureInfos.emplace();
    auto& infos = *g->pictureInfos;
    // A picture counts once per group: the first row wins, even if a later one has another unlock
    // day.
    if (std::any_of(infos.begin(), infos.end(), [&](const NewUserPicInfo& i) { return i.picNameID == picture; })) {
      continue;
    }
    infos.push_back({picture, row.c_playdays, row.c_order});
  }
  for (auto& g : groups) {
    if (!g.pictureInfos) continue;
    // The stable sort keeps document order among pictures of the same day: days 3, 1, 1 come out
    // as the second, third and first row. The order field is carried along but not used here.
    std::stable_sort(g.pictureInfos->begin(), g.pictureInfos->end(),
                     [](const NewUserPicInfo& a, const NewUserPicInfo& b) { return a.unlockDay < b.unlockDay; });
  }
  return groups;
}

// A "|"-separated banner text becomes one of its parts; a text of separators only becomes empty.
std::string PickBannerText(const std::string& text) {
  if (text.empty() || text.find('|') == std::string::npos) return text;
  std::vector<std::string> parts = config_text::Split(text, '|', false);
  if (parts.empty()) return "";
  // An unset chooser takes the first part, and an index past the end is clamped: 5 out of 3 parts
  // gives the last one.
  size_t i = LV_ConfigResolver::pickPart ? LV_ConfigResolver::pickPart(parts.size()) : 0;
  return parts[std::min(i, parts.size() - 1)];
}

std::vector<BannerConfig> ParseBanners(const std::vector<BannerRow>& rows) {
  std::vector<BannerConfig> banners;
  for (const BannerRow& row : rows) {
    BannerConfig b;
    // A banner type that does not read drops the row. A target that does not read is fatal only
    // for banners of type Goto; the others keep going with None.
    if (!LV_ConfigResolverTool::StringToBannerConfigType(row.c_type, b.type)) continue;
    if (!LV_ConfigResolverTool::StringToGotoType(row.c_goto, b.gotoType)) {
      if (b.type == BannerConfigType::Goto) continue;
      b.gotoType = BannerGotoType::None;
    }
    b.c_id = row.c_id;
    b.c_order = row.c_order;
    b.eventId = row.c_eventId;
    b.buildVersion = row.c_buildVersion;
    b.picId = row.c_picId;
    // Title and content are picked separately, so with several variants in each, the second title
    // can meet the first content.
    b.title = PickBannerText(row.c_title);
    b.content = PickBannerText(row.c_content);
    b.validDate = engine::DateTime::Parse(row.c_valid_date).value_or(kNoStartDate);
    b.endDate = engine::DateTime::Parse(row.c_end_date).value_or(kNoEndDate);
    b.m_rewardUncollectWords = row.c_title_new;
    b.m_rewardCollectedWords = row.c_content_new;
    banners.push_back(std::move(b));
  }
  return banners;
}

ValidType ReadValidType(const std::string& text) {
  ValidType type = ValidType::None;
  // Set again on failure, so the result does not depend on what the converter left in its output.
  if (!LV_ConfigResolverTool::StringToValidType(text, type)) type = ValidType::None;
  return type;
}

std::vector<StoryMetadata> ParseStoryBooks(const std::vector<StoryBookRow>& rows) {
  std::vector<StoryMetadata> books;
  for (const StoryBookRow& row : rows) {
    StoryMetadata m;
    // The unlock type is the one field a story book cannot do without; the remaining ones have
    // defaults or are copied as they are.
    if (!LV_ConfigResolverTool::StringToStorybookUnlockType(Text(row.c_unlocktype), m.unlockType)) continue;
    m.c_id = row.c_id;
    m.c_order = row.c_order;
    m.storyName = row.c_name;
    m.creatorName = row.c_creator_name;
    m.creatorPortrait = row.c_creator_portrait;
    m.title = row.c_title;
    m.content = row.c_content;
    m.coverImageName = row.c_detailcover;
    m.coverColorType = StoryCoverColorType::Yellow;
    // The colour is read from the cover name after its last underscore: "cover_a_Red" gives "Red".
    // Without an underscore, with nothing after it, or with a word that is no known colour, yellow
    // stays.
    if (size_t underscore = row.c_detailcover.rfind('_'); underscore != std::string::npos) {
      std::string suffix = row.c_detailcover.substr(underscore + 1);
      if (!suffix.empty() && !LV_ConfigResolverTool::StringToStoryCoverColorType(suffix, m.coverColorType)) {
        m.coverColorType = StoryCoverColorType::Yellow;
      }
    }
    // Fills the three backgrounds by position: two colours leave the third white, and a fourth is
    // ignored.
    std::vector<std::string> colours = config_text::Split(row.c_bg_rgba, ';', false);
    engine::Color* targets[] = {&m.bgColor_1, &m.bgColor_2, &m.bgColor_3};
    for (size_t i = 0; i < 3; ++i) {
      *targets[i] = i < colours.size() ? LV_ConfigResolverTool::StringToRGBAColor(colours[i]) : engine::Color::White();
    }
    m.validType = ReadValidType(row.c_valid_type);
    // The ends stay as text, because whether they are dates or day counts depends on the valid
    // type.
    m.valid_start = row.c_valid_date;
    m.valid_end = row.c_end_date;
    books.push_back(std::move(m));
  }
  return books;
}

TotalConfigData Build(const ConfigDocumentRows& rows) {
  TotalConfigData d;
  // The order of these calls is the order in the joined list: normal, long, then bonus pictures.
  // Event pictures keep a list of their own.
  ParsePictures(rows.Picture, d.picDatas);
  ParsePictures(rows.PictureLong, d.picDatas);
  ParsePictures(rows.PictureBonus, d.picDatas);
  ParsePictures(rows.EventPicture, d.eventPicDatas);
  d.newUserPicDatas = ParseNewUserGroups(rows.NewuserPicture1);
  for (const GlobalRow& row : rows.Global) {
    // A row without data is left out, so FindGlobal gives null for it as for an unknown id.
    if (row.c_data) d.globalDatas.push_back({row.c_id, *row.c_data});
  }
  for (const DailyUpdateRow& row : rows.DailyUpdate)
    d.dailyUpdateDatas.push_back({row.c_id, row.beginDay, row.PictureList});
  for (const BonusRow& row : rows.Bonus) {
    std::string key = std::to_string(row.c_id);
    if (d.bonusDataDict.find(key) != d.bonusDataDict.end()) {
      // Kept readable on purpose: a repeated id must not cost the player the whole document.
      LOG_ERROR("ConfigParser: Bonus id " + StorageName::Printable(key) + " is repeated; the later row is dropped");
      continue;
    }
    d.bonusDataDict[key] = BonusData{row.c_id, config_text::Split(row.PictureList, '|', true)};
  }
  for (const TalkRow& row : rows.TalkText)
    d.talkTextDatas.push_back({row.c_id, row.pic, row.talk, row.likenum, row.language});
  for (const CoverRow& row : rows.Cover) d.coverDatas.push_back({row.c_id, row.c_name, row.c_title, row.c_content});
  d.bannerDatas = ParseBanners(rows.Banner);
  for (const DailyRow& row : rows.Daily) {
    DailyConfig c;
    c.c_id = row.c_id;
    c.picNameID = row.c_name;
    // The start of a daily falls back to the far end date, not the early one, so a daily with an
    // unreadable date stays closed instead of opening at once.
    c.date = engine::DateTime::Parse(row.c_valid_date).value_or(kNoEndDate);
    c.colorReplacementType = ColorReplacementType(row.c_icon_color_type);
    c.isLocal = row.c_local == 1;
    d.dailyDatas.push_back(std::move(c));
  }
  if (rows.Language) d.languageDatas = LV_ConfigResolver::ParseLanguageSection(*rows.Language);
  for (const StoryPictureRow& row : rows.StoryBookPicture) {
    StoryPicConfig c;
    c.c_id = row.c_id;
    c.picNameID = row.c_name;
    c.picClassName = row.c_class;
    c.colorReplacementType = ColorReplacementType(row.c_icon_color_type);
    d.storyPicDatas.push_back(std::move(c));
  }
  for (const StoryPageRow& row : rows.StoryBook) {
    StoryItemConfig c;
    c.c_id = row.c_id;
    c.c_order = row.c_order;
    c.storyName = row.c_name;
    c.storyID = row.c_storyId;
    c.picNameID = row.c_pic_name;
    // Collections and their texts are matched by index later, so both are split in the same way.
    c.collections = SplitOrNone(row.c_collection, '|');
    c.keys = SplitOrNone(row.c_key, '|');
    c.text_collections = SplitOrNone(row.c_collection_text, '|');
    c.text_loading = row.c_loading_text;
    c.text_finish = row.c_finish_text;
    c.text_title = row.c_title_text;
    c.validType = ReadValidType(row.c_valid_type);
    c.valid_start = row.c_valid_date;
    c.valid_end = row.c_end_date;
    d.storyItemDatas.push_back(std::move(c));
  }
  d.storyMetadatas = ParseStoryBooks(rows.StoryBookInfo);
  for (const PushRow& row : rows.PushInfo) d.pushInfo.push_back({row.c_id, row.c_type, row.c_content});
  return d;
}

}  // namespace

// Can be replaced at run time; a new chooser affects only documents parsed afterwards.
std::function<size_t(size_t)> LV_ConfigResolver::pickPart = UniformPick;

// The first entry with the id wins. The pointer leads into globalDatas and is lost when that
// vector changes or its owner goes.
const GlobalConfig* TotalConfigData::FindGlobal(int32_t id) const {
  for (const GlobalConfig& g : globalDatas)
    if (g.c_id == id) return &g;
  return nullptr;
}

// Converts one row without rejecting anything: the check for an empty name is made by
// ParsePictures, so a direct caller has to make its own. Flags are true only for exactly 1, so a 2
// reads as false.
PictureData LV_ConfigResolver::ToPictureData(const PictureRow& row) {
  PictureData p;
  p.c_id = row.c_id;
  p.nameID = Text(row.c_name);
  p.className = Text(row.c_class);
  p.extraClassNames = SplitOrNone(Text(row.c_viceclass), ',');
  p.c_order = static_cast<float>(row.c_order);
  p.c_all_order = row.c_all_order;
  p.c_tutorial_order = static_cast<float>(row.c_tutorial_order);
  p.isLocal = row.c_local == 1;
  p.isLocalNew = row.c_LocalNew == 1;
  p.isNewFlag = row.c_newFlag == 1;
  p.isDailyChoiceFlag = row.c_choice_tag == 1;
  p.isTop100Flag = row.c_top100_tag == 1;
  p.isTopWeekFlag = row.c_topweek_tag == 1;
  p.isDailyFlag = row.c_daily_flag == 1;
  p.isWallpaper = row.c_wallpaper == 1;
  p.c_longpic_tag = row.c_longpic_tag;
  // A tag of 1 marks both the first long item and a long item, 2 only a long item, and 0 or less
  // neither.
  p.isFirstLongItemTag = row.c_longpic_tag == 1;
  p.isLongItemTag = row.c_longpic_tag > 0;
  p.c_room_number = row.c_room_number;
  p.colorReplacementType = ColorReplacementType(Text(row.c_icon_color_type));
  const std::string& unlock = Text(row.c_unlock_type);
  // Empty text means no unlock condition, while a word other than "video" becomes Unknown, so the
  // two cases stay distinct.
  p.unlockType = unlock.empty()      ? PicUnlockType::None
                 : unlock == "video" ? PicUnlockType::Video
                                     : PicUnlockType::Unknown;
  // Unknown words are skipped: "hot,abc" gives only hot, and "abc" alone gives a list that is
  // present but empty. Empty text leaves no list at all.
  if (const std::string& feature = Text(row.c_feature); !feature.empty()) {
    p.feature.emplace();
    for (const std::string& part : config_text::Split(feature, ',', false)) {
      if (part == "feature") p.feature->push_back(FeaturePictureType::feature);
      else if (part == "hot") p.feature->push_back(FeaturePictureType::hot);
      else if (part == "like") p.feature->push_back(FeaturePictureType::like);
    }
  }
  const std::string& valid_type = Text(row.c_valid_type);
  // An empty type is treated as a date window. The sort date is set only in this branch and
  // follows the start after its fallback.
  if (valid_type.empty() || valid_type == "date") {
    p.validDate = engine::DateTime::Parse(Text(row.c_valid_date)).value_or(kNoStartDate);
    p.endDate = engine::DateTime::Parse(Text(row.c_end_date)).value_or(kNoEndDate);
    p.sortDate = p.validDate;
  } else if (valid_type == "playdays") {
    p.validDateForPlayDays = config_text::ParseInt(Text(row.c_valid_playdays)).value_or(0);
    // For play days the end date column holds a day number. An unreadable end leaves the window
    // open, whereas an unreadable start becomes 0, which IsPlaydaysValid rejects.
    p.endDateForPlayDays = config_text::ParseInt(Text(row.c_end_date)).value_or(kNoEndPlayDay);
  } else {
    // The picture is still returned, with its dates and play days left at the defaults of
    // PictureData.
    LOG_ERROR("图片 " + StorageName::Printable(p.nameID) + " 的属性c_valid_type配置不正确");
  }
  return p;
}

std::optional<TotalConfigData> LV_ConfigResolver::Parse(std::string_view json) {
  ConfigDocumentRows rows;
  try {
    // A single row that fails to bind throws for the whole document, so Build only sees a complete
    // set of rows.
    rows = engine::FromJson<ConfigDocumentRows>(json);
  } catch (const std::exception& e) {
    LOG_ERROR(std::string("ConfigParser: Parse<TotalConfigData>(): failed! ") + StorageName::Printable(e.what()));
    return std::nullopt;
  }
  return Build(rows);
}

std::optional<TotalConfigData> LV_ConfigResolver::ParseCompressdBytes(std::span<const uint8_t> src_bytes,
                                                                      std::string& json_text) {
  // Cleared first, so after any failure the caller holds no text from an earlier call.
  json_text.clear();
  engine::Result<engine::Bytes> content = engine::ZipFirstEntry(src_bytes);
  if (!content) {
    LOG_ERROR("TotalConfigData 解压失败, srcBytes = " + std::to_string(src_bytes.size()) +
              ", msg = " + content.error());
    return std::nullopt;
  }
  // An empty document is a failure too, but it is not logged.
  if (content->empty()) return std::nullopt;
  engine::Result<std::string> text = engine::DecodeUtf8Strict(*content);
  if (!text) {
    LOG_ERROR("TotalConfigData: the document is not UTF-8: " + text.error());
    return std::nullopt;
  }
  std::optional<TotalConfigData> data = Parse(*text);
  // The text is moved out only after Parse has finished, because Parse reads it through a view.
  if (data) json_text = std::move(*text);
  return data;
}

bool LV_ConfigResolver::ParseLanguageJson(std::string_view json, std::vector<LanguageData>& out) {
  // The whole table is read before anything is appended, which is what keeps the output unchanged
  // on failure.
  std::optional<LanguageTable> table = engine::TryFromJson<LanguageTable>(json);
  if (!table) return false;
  out.insert(out.end(), table->Language.begin(), table->Language.end());
  return true;
}

std::vector<LanguageData> LV_ConfigResolver::ParseLanguageSection(std::string_view base64_zip) {
  std::vector<LanguageData> rows;
  // A section without text is normal and gives no rows and no error. After this the steps run in a
  // fixed order: Base64, unzip, UTF-8, JSON, each needing the result of the one before.
  if (base64_zip.empty()) return rows;
  engine::Result<engine::Bytes> archive = engine::Base64Decode(base64_zip);
  if (!archive) {
    LOG_ERROR("ConfigParser: Language section: " + StorageName::Printable(archive.error()));
    return rows;
  }
  engine::Result<engine::Bytes> content = engine::ZipFirstEntry(*archive);
  if (!content) {
    LOG_ERROR("ConfigParser: Language section: " + StorageName::Printable(content.error()));
    return rows;
  }
  engine::Result<std::string> text = engine::DecodeUtf8Strict(*content);
  // The JSON is read only if the decoding succeeded, since the left side is tested first.
  if (!text || !ParseLanguageJson(*text, rows)) {
    LOG_ERROR("ConfigParser: Language section does not read");
    rows.clear();
  }
  return rows;
}

std::vector<TalkTextPosData> LV_ConfigResolver::ParseTalkTextPosConfig(const std::vector<TalkTextPosRow>& rows) {
  std::vector<TalkTextPosData> list;
  for (const TalkTextPosRow& r : rows) {
    list.push_back({r.pic, r.kuang_x, r.kuang_y, r.gou_x, r.gou_y, r.gou_scale_x, r.gou_scale_y});
  }
  return list;
}

std::map<std::string, TalkTextPosData> LV_ConfigResolver::ParseTalkTextPos2DicConfig(
    const std::vector<TalkTextPosData>& list) {
  std::map<std::string, TalkTextPosData> map;
  // emplace leaves an existing key alone, so a later record of the same picture is ignored.
  for (const TalkTextPosData& d : list) map.emplace(d.pic, d);
  return map;
}

std::vector<PictureData> LV_ConfigResolver::ParsePicData_MultiGroups(const std::vector<PictureRow>& first,
                                                                     const std::vector<PictureRow>&,
                                                                     const std::vector<PictureRow>& third) {
  std::vector<PictureData> out;
  // Rows of the first list come before those of the third, and nameless rows are dropped from
  // both.
  ParsePictures(first, out);
  ParsePictures(third, out);
  return out;
}
