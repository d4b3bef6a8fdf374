/*
 * Checks how content addresses are put together from a path and a host. The path comes from a
 * fixed template and a name, which is percent-encoded, or refused if it could change the folder.
 * The host comes from a list shared by the LV_Url objects, of which each keeps its own index. That
 * list is static state, so tests that replace it use a fixture that restores it.
 */
#include "storage/LV_UrlDef.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "storage/StorageName.h"

namespace {

struct UrlCase {
  const char* what;
  // Holds nothing when a name is refused; the loop asserts a value before it reads the path.
  std::optional<LV_Url> url;
  const char* content;
};

TEST(LV_UrlDefTest, PathTemplates) {
  // Normal and Daily share one image data folder but have separate icon folders. The bundle flag
  // decides the extension before the source type does: a story cover is .jpg without it and .ab
  // with it.
  const UrlCase cases[] = {
      {"check list", LV_UrlDef::GetMD5CheckJsonUrl(), "/Tindrel/1.0/check.json.bytes"},
      {"total config", LV_UrlDef::GetConfigDataUrl(), "/Tindrel/1.0/ConfigData.json.bytes"},
      {"image data normal", LV_UrlDef::GetPicImageDataUrl("p1", PicDataType::Normal), "/Quenlow/1.0/ImageDatas/p1.lv"},
      {"image data daily", LV_UrlDef::GetPicImageDataUrl("p1", PicDataType::Daily), "/Quenlow/1.0/ImageDatas/p1.lv"},
      {"image data story", LV_UrlDef::GetPicImageDataUrl("p1", PicDataType::Storybook),
       "/Quenlow/1.0/Story/ImageDatas/p1.lv"},
      {"image data christmas", LV_UrlDef::GetPicImageDataUrl("p1", PicDataType::Christmas),
       "/Quenlow/1.0/Christmas/ImageDatas/p1.lv"},
      {"icon normal", LV_UrlDef::GetPicIconUrl("p1", PicDataType::Normal, false), "/Quenlow/1.0/Thumbnails/p1.png"},
      {"icon normal bundle", LV_UrlDef::GetPicIconUrl("p1", PicDataType::Normal, true),
       "/Quenlow/1.0/Thumbnails/p1.ab"},
      {"icon daily", LV_UrlDef::GetPicIconUrl("p1", PicDataType::Daily, false), "/Quenlow/1.0/Daily/Thumbnails/p1.png"},
      {"icon christmas", LV_UrlDef::GetPicIconUrl("p1", PicDataType::Christmas, false),
       "/Quenlow/1.0/Christmas/Thumbnails/p1.png"},
      {"icon story", LV_UrlDef::GetPicIconUrl("p1", PicDataType::Storybook, true),
       "/Quenlow/1.0/Story/Thumbnails/p1.ab"},
      {"net image default", LV_UrlDef::GetNetImageIconUrl("i", PicSourceType::Default, false),
       "/Quenlow/1.0/Event/TitleIcon/i.png"},
      {"net image story", LV_UrlDef::GetNetImageIconUrl("i", PicSourceType::Story_Net, false),
       "/Quenlow/1.0/Story/Images/i.png"},
      {"net image cover", LV_UrlDef::GetNetImageIconUrl("i", PicSourceType::Story_Cover, false),
       "/Quenlow/1.0/Story/Images/i.jpg"},
      {"net image cover bundle", LV_UrlDef::GetNetImageIconUrl("i", PicSourceType::Story_Cover, true),
       "/Quenlow/1.0/Story/Images/i.ab"},
      {"net image other", LV_UrlDef::GetNetImageIconUrl("i", PicSourceType::OtherFiles, false),
       "/Quenlow/1.0/OtherFiles/Images/i.png"},
      {"story cover", LV_UrlDef::GetStoryCoverImageUrl("c"), "/Quenlow/1.0/Story/Images/c.jpg"},
      {"event", LV_UrlDef::GetEventConfigDataUrl(), "/Quenlow/1.0/Event/Event.zip"},
      {"christmas", LV_UrlDef::GetChristmasConfigDataUrl(), "/Quenlow/1.0/Christmas/christmas.zip"},
      {"like counts", LV_UrlDef::GetLikeDataUrl(), "/Quenlow/datafile/like_count.zip"},
      {"story archive", LV_UrlDef::GetStoryAssetArchiveUrl("s"), "/Quenlow/1.0/Story/StoryAsset/s.s2"},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(c.url.has_value()) << c.what;
    EXPECT_EQ(c.url->urlContent(), c.content) << c.what;
    const std::string content = c.url->urlContent();
    // Takes the three characters after the second slash; the search starts at 1 to pass the
    // leading one. "/Quenlow/1.0/Event/Event.zip" gives "1.0", while the like counts path gives
    // "dat" and is the one row without a version folder.
    const auto second = content.substr(content.find('/', 1) + 1, 3);
    EXPECT_EQ(second == "1.0", std::string(c.what) != "like counts") << c.what;
  }
}

TEST(LV_UrlDefTest, NamesArePercentEncodedAndDecodeBack) {
  // Left as they are, '#' and '?' would start a fragment or a query. The bytes C3 A9 are one
  // accented letter in UTF-8, and each byte gets an escape of its own.
  const auto url = LV_UrlDef::GetPicImageDataUrl("tree house #2?\xC3\xA9", PicDataType::Normal);
  ASSERT_TRUE(url);
  EXPECT_EQ(url->urlContent(), "/Quenlow/1.0/ImageDatas/tree%20house%20%232%3F%C3%A9.lv");
  EXPECT_EQ(url->GetFileName(), "tree house #2?\xC3\xA9.lv");
  EXPECT_EQ(url->GetFileNameWithoutExtension(), "tree house #2?\xC3\xA9");
}

TEST(LV_UrlDefTest, HostileNamesGiveNoUrl) {
  // Refused are empty names, either kind of slash, two dots in a row even inside a word, a leading
  // dot, and control characters including 0x7F. The same rule must hold in each function that puts
  // a name into a path.
  const char* hostile[] = {"", "../x", "a/b", "a\\b", "..", ".hidden", "a\nb", "a\x7f", "ok..no"};
  for (const char* name : hostile) {
    EXPECT_FALSE(LV_UrlDef::GetPicImageDataUrl(name, PicDataType::Normal)) << name;
    EXPECT_FALSE(LV_UrlDef::GetPicIconUrl(name, PicDataType::Daily, false)) << name;
    EXPECT_FALSE(LV_UrlDef::GetNetImageIconUrl(name, PicSourceType::Story_Cover, true)) << name;
    EXPECT_FALSE(LV_UrlDef::GetStoryCoverImageUrl(name)) << name;
    EXPECT_FALSE(LV_UrlDef::GetStoryAssetArchiveUrl(name)) << name;
  }
}

class LV_UrlHostTest : public ::testing::Test {
 protected:
  // Without the reset, a list set by one test would still be in force in the next.
  void TearDown() override { LV_UrlDef::ResetContentHosts(); }
};

TEST_F(LV_UrlHostTest, DefaultHostIsLoopback) {
  LV_Url url("/a/b.txt");
  EXPECT_EQ(url.GetCurrentCDNIndex(), 0);
  EXPECT_EQ(url.GetCurrentCDN(), "http://127.0.0.1:8080");
  EXPECT_EQ(url.GetCurrentUrl(), "http://127.0.0.1:8080/a/b.txt");
}

TEST_F(LV_UrlHostTest, ChangeCDNWrapsAroundTheHostList) {
  ASSERT_TRUE(LV_UrlDef::SetContentHosts({"a.example", "b.example:81", "[::1]:9000"}));
  LV_Url url("/x");
  std::vector<std::string> seen;
  // With three hosts the index runs 0, 1, 2 and back to 0, so the fourth entry repeats the first.
  for (int i = 0; i < 4; ++i) {
    seen.push_back(url.GetCurrentCDN());
    url.ChangeCDN();
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"http://a.example", "http://b.example:81", "http://[::1]:9000",
                                            "http://a.example"}));
  // After four changes the index is 1, so a copy that started again at 0 would be noticed.
  LV_Url copy(url);
  EXPECT_EQ(copy.GetCurrentCDNIndex(), url.GetCurrentCDNIndex());
  EXPECT_EQ(copy.urlContent(), "/x");
}

TEST_F(LV_UrlHostTest, IndexOutsideTheListUsesHostZero) {
  ASSERT_TRUE(LV_UrlDef::SetContentHosts({"a", "b", "c"}));
  LV_Url url("/x");
  url.ChangeCDN();
  url.ChangeCDN();  // index 2
  // The address still holds index 2 while the new list has one entry. The index is checked when
  // the host is read, and host zero stands in for a missing one.
  ASSERT_TRUE(LV_UrlDef::SetContentHosts({"only"}));
  EXPECT_EQ(url.GetCurrentCDN(), "http://only");
}

TEST_F(LV_UrlHostTest, BadHostListsAreRefusedAndTheOldListStays) {
  // One bad host refuses the whole list, as in the pair whose first entry is fine. An empty list
  // is refused too, so host zero continues to exist.
  const std::vector<std::vector<std::string>> bad = {
      {}, {""}, {"a b"}, {"host/path"}, {"host?q"}, {"a", "evil.example/@x"}, {"-x"}, {"h\r\n"}};
  for (const auto& list : bad) EXPECT_FALSE(LV_UrlDef::SetContentHosts(list));
  EXPECT_EQ(LV_UrlDef::kCDNUrlPrefixs(), std::vector<std::string>{LV_UrlDef::kDefaultContentHost});
}

TEST(LV_UrlTest, SegmentDecodingLeavesBrokenEscapesAlone) {
  EXPECT_EQ(LV_Url::DecodeSegment("a%2"), "a%2");
  // "%zz" is no hex escape and stays as it is, yet decoding carries on behind it: %41 becomes "A".
  EXPECT_EQ(LV_Url::DecodeSegment("a%zz%41"), "a%zzA");
  EXPECT_EQ(LV_Url("noslash.png").GetFileNameWithoutExtension(), "noslash");
  // Nothing follows the last slash, so the file name is empty.
  EXPECT_EQ(LV_Url("/dir/").GetFileName(), "");
}

}  // namespace
