// The package and the content-network mirror as the build made them: every section of the configuration
// document has rows, every name a row gives exists, and every file the check list names is in the mirror with the
// MD5 it publishes, network-only pictures and story archives included.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>

#include "content/catalogue/DynamicDataParser.h"
#include "content/configuration/LV_ConfigResolver.h"
#include "engine/io/codec/gzip.h"
#include "engine/io/codec/zip.h"
#include "engine/io/files.h"
#include "package_builder.h"
#include "sections_builder.h"
#include "storage/LV_GushiAssetResolver.h"
#include "storage/LV_UrlDef.h"
#include "storage/MD5Text.h"
#include "storage/NetCheckData.h"

namespace {

namespace fs = std::filesystem;
const fs::path kPackage = BRIMVALE_PACKAGE_DIR;
// The mirror is a sibling folder of the package, not a part of it.
const fs::path kMirror = kPackage.parent_path() / "mirror";

class BuiltPackage : public ::testing::Test {
 protected:
  // Only a missing configuration file skips the tests, since the package is then taken as not
  // built. A file that is there but does not unzip is a failure.
  void SetUp() override {
    const auto zipped = engine::files::ReadAllBytes((kPackage / "resources/Data/ConfigData.json.bytes").string());
    if (!zipped) GTEST_SKIP() << "no package in this build";
    const auto text = engine::ZipFirstEntry(*zipped);
    ASSERT_TRUE(text);
    document_ = engine::ParseJsonText(std::string(text->begin(), text->end()));
    // A missing language file gives an empty text here instead of stopping the set-up.
    language_ = engine::files::ReadAllText((kPackage / "resources/Data/Language.json").string()).value_or("");
  }
  engine::Json document_;
  std::string language_;
};

TEST_F(BuiltPackage, EverySectionHasRowsAndEveryNameExists) {
  for (const char* section : {"Picture", "PictureLong", "PictureBonus", "EventPicture", "NewuserPicture1", "Global",
                              "DailyUpdate", "Bonus", "TalkText", "Cover", "Banner", "Daily", "StoryBookPicture",
                              "StoryBook", "StoryBookInfo", "PushInfo", "TalkTextPos", "UnlockPicture", "WallPaper"}) {
    // This is an assertion so that the emptiness check below looks only at a section that exists.
    ASSERT_TRUE(document_.contains(section)) << section;
    EXPECT_FALSE(document_[section].empty()) << section << " is empty";
  }
  // Language is held as one text rather than as an array of rows, so it is checked apart from the
  // list above.
  EXPECT_FALSE(document_.value("Language", std::string()).empty());
  std::string error;
  EXPECT_TRUE(content_build::CheckNames(document_, language_, &error)) << error;
  EXPECT_TRUE(content_build::ValidateDocument(document_.dump(), &error)) << error;

  const auto data = LV_ConfigResolver::Parse(document_.dump());
  ASSERT_TRUE(data);
  std::set<BannerConfigType> kinds;
  for (const auto& b : data->bannerDatas) kinds.insert(b.type);
  EXPECT_EQ(kinds.size(), 5u) << "a banner of each kind";
  // It is enough that one row has an English text and one row, the same or another, has a German
  // text.
  std::set<std::string> columns;
  for (const auto& row : data->languageDatas) {
    if (row.c_english) columns.insert("english");
    if (row.c_german) columns.insert("german");
  }
  EXPECT_EQ(columns.size(), 2u);
  // Each kind of picture sets its own bit, and the bits gather over the whole catalogue. One
  // picture may set several; 1 + 2 + 4 + 8 + 16 = 31 means that each kind was met at least once.
  int marks = 0;
  for (const auto& p : data->picDatas) {
    marks |= (p.isNewFlag ? 1 : 0) | (p.isDailyChoiceFlag ? 2 : 0) | (p.isTop100Flag ? 4 : 0) |
             (p.unlockType == PicUnlockType::Video ? 8 : 0) | (p.isFirstLongItemTag ? 16 : 0);
  }
  EXPECT_EQ(marks, 31) << "new, choice, top-100, video-unlock and long pictures all ship";
  // Every look of a gallery cell occurs: special pictures and each colour-replacement type the content uses.
  int special = 0;
  std::set<int> recolour;
  for (const auto& p : data->picDatas) {
    // The && turns the count into 0 or 1, and a picture without the list adds 0, so this counts
    // pictures and not class names.
    special += p.extraClassNames && std::count(p.extraClassNames->begin(), p.extraClassNames->end(), "Special");
    // Values below 1 are left out, so the set holds only the distinct replacement types in use.
    if (p.colorReplacementType >= 1) recolour.insert(p.colorReplacementType);
  }
  EXPECT_GE(special, 2);
  EXPECT_GE(recolour.size(), 3u);
}

TEST_F(BuiltPackage, TheDailyWindowCoversThePastMonthTodayAndTomorrow) {
  // The system clock counts from the epoch in UTC, so this is the UTC day whatever the machine's
  // zone.
  const auto today = std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now());
  std::set<std::string> days, pictures;
  for (const auto& row : document_["Daily"]) {
    days.insert(row["c_valid_date"].get<std::string>());
    pictures.insert(row["c_name"].get<std::string>());
  }
  // The set drops repeats, so the sizes agree only when each row has its own picture.
  EXPECT_EQ(pictures.size(), document_["Daily"].size()) << "no picture on two days";
  // The package may have been built a day before the test runs; the build date is the newest day minus one.
  ASSERT_FALSE(days.empty());
  // Day texts are written year first with fixed widths, so the greatest string is the newest day.
  // With 2026-03-11 as the newest, the build day is 2026-03-10. The dereference relies on the
  // package holding well-formed days.
  const auto built = *content_build::ParseDay(*days.rbegin()) - std::chrono::days(1);
  // A package built more than two days before or after the test's day fails here, so a stale build
  // has to be made again.
  EXPECT_LE(std::abs((today - built).count()), 2) << "the window follows the build date";
  // The window is counted from the build day and not from today: 30 days back, the day itself and
  // one ahead make 32 days.
  for (int offset = -30; offset <= 1; ++offset) {
    EXPECT_TRUE(days.count(content_build::DayText(built + std::chrono::days(offset)))) << offset;
  }
}

TEST_F(BuiltPackage, TheMirrorServesEveryListedFileWithItsMD5) {
  // The address path begins with a slash, which substr(1) drops. Joined as it stands, an absolute
  // path would replace kMirror instead of extending it. The same is done for each path below.
  const auto gz =
      engine::files::ReadAllBytes((kMirror / LV_UrlDef::GetMD5CheckJsonUrl().urlContent().substr(1)).string());
  ASSERT_TRUE(gz);
  const auto json = engine::Gunzip(*gz);
  ASSERT_TRUE(json);
  NetCheckData check;
  engine::ReadJson(engine::ParseJsonText(std::string(json->begin(), json->end())), check);
  int archives = 0, networkOnly = 0;
  for (const auto& f : check.files) {
    const auto bytes = engine::files::ReadAllBytes((kMirror / f.file.substr(1)).string());
    ASSERT_TRUE(bytes) << f.file;
    // The digest is taken over the bytes as they lie in the mirror, before any unpacking.
    EXPECT_EQ(MD5Text(*bytes), f.md5) << f.file;
    if (f.file.ends_with(".s2")) {
      ++archives;
      // A matching MD5 shows only that the bytes are the listed ones, so the archive is also
      // opened and must hold at least one asset.
      const auto archive = LV_GushiAssetResolver::ToStoryAsset(*bytes);
      ASSERT_TRUE(archive) << f.file;
      EXPECT_FALSE(archive->assets.empty()) << f.file;
    }
    // Pictures under a Story folder are left out of the count. For the others the file stem is the
    // id, and a picture with no copy under the package's ImageDatas counts as network-only.
    if (f.file.ends_with(".lv") && f.file.find("/Story/") == std::string::npos) {
      const std::string id = fs::path(f.file).stem().string();
      if (!fs::exists(kPackage / "files/ImageDatas" / (id + ".lv"))) ++networkOnly;
    }
  }
  // The check list must name one archive for each story book row, no more and no fewer.
  EXPECT_EQ(archives, static_cast<int>(document_["StoryBookInfo"].size()));
  EXPECT_GE(networkOnly, 6);
  EXPECT_LE(networkOnly, 10);
  for (const auto& book : document_["StoryBookInfo"]) {
    const auto cover = LV_UrlDef::GetStoryCoverImageUrl(book["c_detailcover"].get<std::string>());
    ASSERT_TRUE(cover);
    // Covers are looked up in the mirror folder itself; this loop does not ask that the check list
    // names them.
    EXPECT_TRUE(fs::exists(kMirror / cover->urlContent().substr(1))) << cover->urlContent();
  }
}

TEST_F(BuiltPackage, TheMirrorsEventListIsListedAndNamesOnlyWhatTheMirrorAndTheTextsHold) {
  const LV_Url url = LV_UrlDef::GetEventConfigDataUrl();
  const auto gz =
      engine::files::ReadAllBytes((kMirror / LV_UrlDef::GetMD5CheckJsonUrl().urlContent().substr(1)).string());
  ASSERT_TRUE(gz);
  const auto json = engine::Gunzip(*gz);
  ASSERT_TRUE(json);
  NetCheckData check;
  engine::ReadJson(engine::ParseJsonText(std::string(json->begin(), json->end())), check);
  // The paths are compared whole, with the leading slash that both sides carry.
  EXPECT_TRUE(std::any_of(check.files.begin(), check.files.end(), [&](const auto& f) {
    return f.file == url.urlContent();
  })) << "without its entry no device ever downloads the list";
  const auto bytes = engine::files::ReadAllBytes((kMirror / url.urlContent().substr(1)).string());
  ASSERT_TRUE(bytes);
  const auto events = DynamicDataParser::ParseEventConfig(*bytes);
  ASSERT_NE(events, nullptr);
  // Each event adds to either withRewards or withoutRewards, and hidden is counted apart from
  // that, so a hidden event appears in two of the three.
  int withRewards = 0, withoutRewards = 0, hidden = 0;
  for (const auto& e : events->configs) {
    // Adds the event id to each failure message inside the loop.
    SCOPED_TRACE(e->c_Eventid);
    const auto picture = LV_UrlDef::GetNetImageIconUrl(e->c_title_pic_new, PicSourceType::Default, false);
    ASSERT_TRUE(picture);
    EXPECT_TRUE(fs::exists(kMirror / picture->urlContent().substr(1))) << picture->urlContent();
    // The quotes make the whole key match, so a key that is only the beginning of a longer one
    // does not pass. This is a plain text search and does not look at which field holds the
    // string.
    EXPECT_NE(language_.find("\"" + e->c_title + "\""), std::string::npos);
    EXPECT_NE(language_.find("\"" + e->c_content + "\""), std::string::npos);
    // The address must follow a bar directly, so a link without the part before it fails.
    EXPECT_NE(e->c_link.find("|https://www.example.com/"), std::string::npos) << e->c_link;
    for (const auto& reward : e->c_event_pic) {
      // A reward needs its picture data in the mirror, not only an icon, because the device has to
      // fetch the picture to give it.
      const auto data = LV_UrlDef::GetPicImageDataUrl(reward, PicDataType::Normal);
      ASSERT_TRUE(data);
      EXPECT_TRUE(fs::exists(kMirror / data->urlContent().substr(1))) << "a reward the device can download: " << reward;
    }
    (e->c_event_pic.empty() ? withoutRewards : withRewards) += 1;
    hidden += e->c_isVisible ? 0 : 1;
  }
  EXPECT_GE(withRewards, 2);
  EXPECT_GE(withoutRewards, 2);
  EXPECT_EQ(hidden, 1) << "one event the list never shows";
}

}  // namespace
