/*
 * Checks the checksum records kept for pictures, story archives and configs, and the rules that
 * compare a published record with the local one to decide what to download again. Small helpers
 * build both records in memory, so no network or storage is involved. The rule tests follow one
 * cycle: a check reports a difference, a success call writes the new sum into the local record,
 * and the same check then answers false. Picture lookups on a hand-filled or freshly decoded
 * record need Preprocess first. The last tests cover the stored text form and what damaged text
 * gives.
 */
#include "storage/ConfigMD5Info.h"

#include <gtest/gtest.h>

#include "storage/ConfigMD5Rules.h"
#include "storage/MD5Text.h"
#include "engine/io/codec/base64.h"

namespace {

using Bytes = std::vector<unsigned char>;

Bytes BytesOf(std::string_view s) { return Bytes(s.begin(), s.end()); }

// A file name is filled in only beside a known sum, so one entry can stand for a half-known
// picture: Pic("a", "first", "") has file "a.lv" and an empty file_icon.
PicMD5 Pic(std::string id, std::string md5, std::string md5_icon) {
  PicMD5 p;
  p.picNameID = std::move(id);
  p.md5 = std::move(md5);
  p.file = p.md5.empty() ? "" : p.picNameID + ".lv";
  p.md5_icon = std::move(md5_icon);
  p.file_icon = p.md5_icon.empty() ? "" : p.picNameID + ".png";
  return p;
}

// Preprocess must come after the list is moved in, because GetPicMD5 answers null for entries it
// has not yet seen.
ConfigMD5Info Record(std::vector<PicMD5> pics) {
  ConfigMD5Info r;
  r.picMD5s = std::move(pics);
  r.Preprocess();
  return r;
}

// The ids are duplicated on purpose: both "a" entries stay in the list, and the lookup has to
// settle on "first", not on the later "second".
TEST(ConfigMD5Info, LookupsExistOnlyAfterPreprocessAndTheFirstOfAnIdWins) {
  ConfigMD5Info r;
  r.picMD5s = {Pic("a", "first", ""), Pic("a", "second", ""), Pic("b", "x", "")};
  StoryAssetArchiveMD5 s;
  s.storyName = "tale";
  r.storyAssetArchiveMD5s = {s};
  EXPECT_EQ(r.GetPicMD5("a"), nullptr);
  EXPECT_EQ(r.GetStoryAssetArchiveMD5("tale"), nullptr);
  r.Preprocess();
  ASSERT_NE(r.GetPicMD5("a"), nullptr);
  EXPECT_EQ(r.GetPicMD5("a")->md5, "first");
  EXPECT_NE(r.GetStoryAssetArchiveMD5("tale"), nullptr);
  EXPECT_EQ(r.GetPicMD5("missing"), nullptr);
}

TEST(ConfigMD5Info, AddOrModifyCopiesOnlyTheSelectedHalf) {
  ConfigMD5Info local = Record({Pic("p", "old-data", "old-icon")});
  PicMD5 incoming = Pic("p", "new-data", "new-icon");
  // The incoming entry differs in both halves, so a whole-entry copy would show up as "new-data"
  // in md5.
  local.AddOrModifyPic(&incoming, PicMD5Type::ImageIcon);
  EXPECT_EQ(local.GetPicMD5("p")->md5, "old-data");
  EXPECT_EQ(local.GetPicMD5("p")->md5_icon, "new-icon");
  EXPECT_EQ(local.GetPicMD5("p")->file_icon, "p.png");

  PicMD5 fresh = Pic("q", "q-data", "q-icon");
  local.AddOrModifyPic(&fresh, PicMD5Type::ImageData);
  ASSERT_EQ(local.picMD5s.size(), 2u);
  EXPECT_EQ(local.picMD5s[1].md5, "q-data");
  EXPECT_EQ(local.picMD5s[1].md5_icon, "");  // the other half is still unknown
  // Comparing addresses proves that the lookup leads to the element inside the vector, not to a
  // copy. The append may have moved the elements, so a lookup holding an old address would fail
  // here.
  EXPECT_EQ(local.GetPicMD5("q"), &local.picMD5s[1]);

  // A null entry is ignored: nothing is appended and the size stays 2.
  local.AddOrModifyPic(nullptr, PicMD5Type::ImageData);
  EXPECT_EQ(local.picMD5s.size(), 2u);
}

// No Preprocess runs here, so PicEntry has to find earlier entries by itself: the second call for
// "b" fills the icon half of entry 0 instead of adding a third. Each returned entry is written at
// once and not kept, since a later append can move the vector's elements.
TEST(ConfigMD5Info, ParserEntriesAreFoundOrAppendedInOrderOfFirstSight) {
  ConfigMD5Info r;
  r.PicEntry("b").md5 = "lv";
  r.PicEntry("a").md5_icon = "png";
  r.PicEntry("b").md5_icon = "png-b";
  r.StoryEntry("s").md5 = "s2";
  ASSERT_EQ(r.picMD5s.size(), 2u);
  EXPECT_EQ(r.picMD5s[0].picNameID, "b");
  EXPECT_EQ(r.picMD5s[0].md5_icon, "png-b");
  EXPECT_EQ(r.storyAssetArchiveMD5s.size(), 1u);
}

TEST(ConfigMD5Info, CompareMD5AcceptsMatchingBytesOrAnEmptyPublishedSum) {
  const Bytes data = BytesOf("config bytes");
  ConfigMD5 published;
  EXPECT_TRUE(published.CompareMD5(data));
  published.md5 = MD5Text(data);
  // An MD5 digest has 16 bytes. In Base64 the first 15 give 20 characters and the last one gives 4
  // with its padding, 24 in all; hex would give 32.
  EXPECT_EQ(published.md5.size(), 24u);
  EXPECT_TRUE(published.CompareMD5(data));
  EXPECT_FALSE(published.CompareMD5(BytesOf("config bytez")));
  ConfigMD5 copy;
  copy.CopyFrom(&published);
  EXPECT_EQ(copy.md5, published.md5);
  // Copying from null keeps the sum already held instead of clearing it.
  copy.CopyFrom(nullptr);
  EXPECT_EQ(copy.md5, published.md5);
}

TEST(ConfigMD5Rules, CheckPicUpdateFollowsTheRecordsTable) {
  const ConfigMD5Info net = Record({Pic("same", "d1", "i1"), Pic("changed", "d2", "i2"), Pic("new", "d3", "i3")});
  const ConfigMD5Info local =
      Record({Pic("same", "d1", "i1"), Pic("changed", "d2", "OLD"), Pic("unlisted", "d9", "i9")});
  struct Case {
    const char* id;
    PicMD5Type type;
    // False passes a null network record in place of net.
    bool with_net;
    bool update;
  };
  const Case cases[] = {
      {"", PicMD5Type::ImageData, true, false},          // no id
      {"new", PicMD5Type::ImageData, false, false},      // no network record: nothing counts as changed
      {"new", PicMD5Type::ImageData, true, true},        // never stored here
      {"unlisted", PicMD5Type::ImageData, true, false},  // the network does not list it
      {"same", PicMD5Type::ImageData, true, false},     {"same", PicMD5Type::ImageIcon, true, false},
      {"changed", PicMD5Type::ImageData, true, false},  // only the icon changed
      {"changed", PicMD5Type::ImageIcon, true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.id) + (c.type == PicMD5Type::ImageData ? " data" : " icon"));
    EXPECT_EQ(ConfigMD5Rules::CheckPicUpdate(c.with_net ? &net : nullptr, local, c.id, c.type), c.update);
  }
}

TEST(ConfigMD5Rules, SuccessStoresTheNetworkHalfOrTheMD5OfTheBytes) {
  const ConfigMD5Info net = Record({Pic("listed", "net-data", "net-icon")});
  ConfigMD5Info local = Record({});

  // No bytes are needed here, because the network record lists the picture and supplies both sum
  // and file name.
  ConfigMD5Rules::OnPicUpdateSuccess(&net, local, "listed", PicMD5Type::ImageData, nullptr);
  ASSERT_NE(local.GetPicMD5("listed"), nullptr);
  EXPECT_EQ(local.GetPicMD5("listed")->md5, "net-data");
  EXPECT_EQ(local.GetPicMD5("listed")->file, "listed.lv");
  EXPECT_FALSE(ConfigMD5Rules::CheckPicUpdate(&net, local, "listed", PicMD5Type::ImageData));
  // Storing the data half must not mark the icon as current: the local md5_icon is still empty
  // while the network has "net-icon".
  EXPECT_TRUE(ConfigMD5Rules::CheckPicUpdate(&net, local, "listed", PicMD5Type::ImageIcon));

  const Bytes data = BytesOf("unscrambled picture");
  // The network does not list this id, so the sum is computed from the bytes, and with no
  // published entry to copy from the file name stays empty.
  ConfigMD5Rules::OnPicUpdateSuccess(&net, local, "offlist", PicMD5Type::ImageIcon, &data);
  ASSERT_NE(local.GetPicMD5("offlist"), nullptr);
  EXPECT_EQ(local.GetPicMD5("offlist")->md5_icon, MD5Text(data));
  EXPECT_EQ(local.GetPicMD5("offlist")->file_icon, "");
  EXPECT_EQ(local.GetPicMD5("offlist")->md5, "");

  // With neither a network record nor bytes there is no sum to store, and an empty id is refused
  // even with bytes; the local record keeps just "listed" and "offlist".
  ConfigMD5Rules::OnPicUpdateSuccess(nullptr, local, "nobytes", PicMD5Type::ImageData, nullptr);
  ConfigMD5Rules::OnPicUpdateSuccess(&net, local, "", PicMD5Type::ImageData, &data);
  EXPECT_EQ(local.picMD5s.size(), 2u);
}

TEST(ConfigMD5Rules, StoryArchivesAndTheTotalConfigFollowTheSameRule) {
  ConfigMD5Info net;
  net.StoryEntry("tale").md5 = "v2";
  net.totalConfigMD5.md5 = "cfg2";
  ConfigMD5Info local;
  local.totalConfigMD5.md5 = "cfg1";
  EXPECT_TRUE(ConfigMD5Rules::CheckStoryAssetArchiveUpdate(&net, local, "tale"));
  EXPECT_FALSE(ConfigMD5Rules::CheckStoryAssetArchiveUpdate(nullptr, local, "tale"));
  ConfigMD5Rules::OnStoryAssetArchiveUpdateSuccess(&net, local, "tale", nullptr);
  EXPECT_FALSE(ConfigMD5Rules::CheckStoryAssetArchiveUpdate(&net, local, "tale"));
  local.StoryEntry("unlisted").md5 = "kept";  // stored here, not published: never downloaded again
  EXPECT_FALSE(ConfigMD5Rules::CheckStoryAssetArchiveUpdate(&net, local, "unlisted"));
  // Against an empty local record the published archive counts as never stored, so it is due.
  EXPECT_TRUE(ConfigMD5Rules::CheckStoryAssetArchiveUpdate(&net, ConfigMD5Info{}, "tale"));

  EXPECT_TRUE(ConfigMD5Rules::CheckTotalConfigUpdate(&net, local));
  // After the copy both sides hold "cfg2", which ends the difference from "cfg1".
  local.totalConfigMD5.CopyFrom(&net.totalConfigMD5);
  EXPECT_FALSE(ConfigMD5Rules::CheckTotalConfigUpdate(&net, local));
  EXPECT_FALSE(ConfigMD5Rules::CheckTotalConfigUpdate(nullptr, local));
}

}  // namespace

namespace {

TEST(ConfigMD5Info, StoredFormIsBase64OfTheRecordJson) {
  ConfigMD5Info r;
  r.version = "7";
  r.totalConfigMD5.md5 = "cfg==";
  r.PicEntry("p1").md5 = "d==";
  r.StoryEntry("tale").file = "tale.s2";
  const std::string stored = r.ToStoredText();
  auto json = engine::Base64Decode(stored);
  ASSERT_TRUE(json);
  // The whole text is compared, so key order matters and empty fields must be written out, not
  // dropped. Renaming or reordering a key breaks this test even if reading back still works.
  EXPECT_EQ(std::string(json->begin(), json->end()),
            R"({"confuseKey":"","version":"7","totalConfigMD5":{"md5":"cfg==","file":""},)"
            R"("picMD5s":[{"picNameID":"p1","md5":"d==","file":"","md5_icon":"","file_icon":""}],)"
            R"("storyAssetArchiveMD5s":[{"storyName":"tale","md5":"","file":"tale.s2"}],)"
            R"("eventConfigMD5":{"md5":"","file":""},"christmasConfigMD5":{"md5":"","file":""}})");

  auto back = ConfigMD5Info::FromStoredText(stored);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->version, "7");
  EXPECT_EQ(back->GetPicMD5("p1"), nullptr);  // lookups wait for Preprocess
  back->Preprocess();
  ASSERT_NE(back->GetPicMD5("p1"), nullptr);
  EXPECT_EQ(back->GetPicMD5("p1")->md5, "d==");
}

TEST(ConfigMD5Info, DamagedStoredTextGivesNone) {
  // Each case fails at a later stage: text that is not Base64, Base64 around JSON that is cut off,
  // and complete JSON with a number where the picture list belongs.
  const std::string cases[] = {"not base64!", engine::Base64Encode(std::string_view("{\"version\":")),
                               engine::Base64Encode(std::string_view("{\"picMD5s\":7}"))};
  for (const auto& text : cases) EXPECT_FALSE(ConfigMD5Info::FromStoredText(text).has_value()) << text;
  // A null entry reads as an empty one.
  auto nulls = ConfigMD5Info::FromStoredText(engine::Base64Encode(std::string_view(R"({"totalConfigMD5":null})")));
  ASSERT_TRUE(nulls);
  EXPECT_EQ(nulls->totalConfigMD5.md5, "");
}

}  // namespace
