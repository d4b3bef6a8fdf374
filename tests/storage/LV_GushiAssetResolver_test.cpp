/*
 * Checks the story archive format by packing assets, reading them back and feeding the reader
 * damaged input. An archive is two lead bytes, a 16-bit version, a gzipped JSON table and a data
 * block, each of the last two preceded by a 32-bit length, with numbers stored low byte first. The
 * table gives each asset's start and length within the data block. The second fixture packs a
 * folder of images through the tool and reads the resulting file with the same resolver.
 */
#include "storage/LV_GushiAssetResolver.h"

#include <filesystem>
#include <fstream>

#include "engine/io/codec/gzip.h"
#include "engine/io/files.h"
#include "storage/LV_GushiAssetTool.h"
#include "storage_fixture.h"

namespace {

engine::Bytes B(std::string_view s) { return engine::Bytes(s.begin(), s.end()); }

LV_GushiAssetSave ThreeAssets() {
  LV_GushiAssetSave archive;
  // The data lengths are 8, 1 and 7, so the assets start at 0, 8 and 9 and the block is 16 bytes
  // long. The layout and scrambling tests rely on these numbers.
  archive.assets = {{"cover", "jpg", B("JPEGDATA")}, {"page1", "png", B("P")}, {"page2", "png", B("PNG-two")}};
  return archive;
}

void ExpectSameAssets(const LV_GushiAssetSave& a, const LV_GushiAssetSave& b) {
  // A size mismatch leaves this helper before the loop can index past the shorter list; the
  // calling test still continues.
  ASSERT_EQ(a.assets.size(), b.assets.size());
  for (std::size_t i = 0; i < a.assets.size(); ++i) {
    EXPECT_EQ(a.assets[i].name, b.assets[i].name);
    EXPECT_EQ(a.assets[i].extension, b.assets[i].extension);
    EXPECT_EQ(a.assets[i].bytes, b.assets[i].bytes);
  }
}

// An archive built by hand from a table text and a data block, to make damaged ones.
engine::Bytes Archive(std::string_view tableJson, std::string_view data, std::int16_t version = 1) {
  const engine::Bytes table = engine::Gzip(B(tableJson), 3);
  // Two zero bytes mark a plain archive. The version follows low byte first, so 300 (0x012C) is
  // stored as 2C 01.
  engine::Bytes out{0, 0, static_cast<std::uint8_t>(version & 0xFF), static_cast<std::uint8_t>((version >> 8) & 0xFF)};
  // Appends a 32-bit length low byte first: 16 becomes 10 00 00 00.
  auto put32 = [&](std::size_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
  };
  put32(table.size());
  out.insert(out.end(), table.begin(), table.end());
  put32(data.size());
  out.insert(out.end(), data.begin(), data.end());
  return out;
}

class StoryArchiveTest : public StorageFixture {};

TEST_F(StoryArchiveTest, PlainArchiveLayoutAndRoundTrip) {
  const auto bytes = LV_GushiAssetResolver::ToStoryAssetBytes(ThreeAssets());
  ASSERT_TRUE(bytes);
  const engine::Bytes& b = *bytes;
  EXPECT_EQ(b[0], 0);
  EXPECT_EQ(b[1], 0);
  EXPECT_EQ(b[2], 1);
  EXPECT_EQ(b[3], 0);
  // The table length sits in bytes 4 to 7 and the table starts at 8, so with a table of m bytes
  // the data length is at 8 + m and the data at 12 + m.
  const std::size_t m = b[4] | b[5] << 8 | b[6] << 16 | b[7] << 24;
  const auto table = engine::Gunzip(std::span<const std::uint8_t>(b).subspan(8, m));
  ASSERT_TRUE(table);
  EXPECT_EQ(std::string(table->begin(), table->end()),
            R"({"perAssetInfos":[{"name":"cover","extension":"jpg","startIndex":0,"length":8},)"
            R"({"name":"page1","extension":"png","startIndex":8,"length":1},)"
            R"({"name":"page2","extension":"png","startIndex":9,"length":7}]})");
  const std::size_t d = b[8 + m] | b[9 + m] << 8 | b[10 + m] << 16 | b[11 + m] << 24;
  EXPECT_EQ(d, 16u);
  EXPECT_EQ(std::string(b.begin() + 12 + m, b.end()), "JPEGDATAPPNG-two");

  const auto back = LV_GushiAssetResolver::ToStoryAsset(bytes);
  ASSERT_TRUE(back);
  ExpectSameAssets(*back, ThreeAssets());
}

TEST_F(StoryArchiveTest, ScrambledArchiveIsThePlainOneXoredFromOffsetTwo) {
  const auto plain = *LV_GushiAssetResolver::ToStoryAssetBytes(ThreeAssets());
  const auto scrambled = *LV_GushiAssetResolver::ToStoryAssetBytesAndEncode(ThreeAssets());
  const std::uint8_t key = 16;  // the data block's length
  ASSERT_EQ(plain.size(), scrambled.size());
  // The first two bytes stay unscrambled: the reader needs the flag and the key before it can undo
  // the rest.
  EXPECT_EQ(scrambled[0], 1);
  EXPECT_EQ(scrambled[1], key);
  // The XOR covers version, lengths, table and data alike. Byte 2, plain value 1, becomes 1 ^ 16 =
  // 17, and the same XOR turns it back.
  for (std::size_t i = 2; i < plain.size(); ++i) ASSERT_EQ(scrambled[i], plain[i] ^ key) << i;
  const auto back = LV_GushiAssetResolver::ToStoryAsset(scrambled);
  ASSERT_TRUE(back);
  ExpectSameAssets(*back, ThreeAssets());
}

TEST_F(StoryArchiveTest, VersionField) {
  const char* table = R"({"perAssetInfos":[{"name":"a","extension":"png","startIndex":0,"length":2}]})";
  EXPECT_FALSE(LV_GushiAssetResolver::ToStoryAsset(Archive(table, "ab", 2)));
  EXPECT_FALSE(LV_GushiAssetResolver::ToStoryAsset(Archive(table, "ab", 300)));
  EXPECT_FALSE(Logged("failed"));  // a newer format is not a failure
  // Versions up to 1 are read. -1 is stored as FF FF and must be taken as signed; as 65535 it
  // would count as newer and be refused.
  for (const std::int16_t v : {0, 1, -1}) {
    const auto read = LV_GushiAssetResolver::ToStoryAsset(Archive(table, "ab", v));
    ASSERT_TRUE(read) << v;
    EXPECT_EQ(read->assets.size(), 1u);
  }
}

TEST_F(StoryArchiveTest, BadEntriesAreSkippedAndTheRestReturned) {
  struct Case {
    const char* entry;
    bool kept;
  };
  // The entries are judged against the four bytes of "DATA": the start must not be negative, the
  // length must be above zero and start plus length may not pass 4. So 3 + 1 fits and 2 + 3 does
  // not. In "huge", 1 + 2147483647 does not fit a 32-bit int; a check that let the sum wrap to a
  // negative number would accept it.
  const Case cases[] = {
      {R"({"name":"ok","extension":"png","startIndex":0,"length":4})", true},
      {R"({"name":"last","extension":"png","startIndex":3,"length":1})", true},
      {R"({"name":"empty","extension":"png","startIndex":0,"length":0})", false},
      {R"({"name":"negative","extension":"png","startIndex":-1,"length":2})", false},
      {R"({"name":"start-at-end","extension":"png","startIndex":4,"length":1})", false},
      {R"({"name":"one-past","extension":"png","startIndex":2,"length":3})", false},
      {R"({"name":"huge","extension":"png","startIndex":1,"length":2147483647})", false},
  };
  std::string table = R"({"perAssetInfos":[)";
  for (std::size_t i = 0; i < std::size(cases); ++i) table += (i ? "," : "") + std::string(cases[i].entry);
  table += "]}";
  const auto read = LV_GushiAssetResolver::ToStoryAsset(Archive(table, "DATA"));
  ASSERT_TRUE(read);
  std::vector<std::string> names;
  for (const auto& a : read->assets) names.push_back(a.name);
  EXPECT_EQ(names, (std::vector<std::string>{"ok", "last"}));
  // "last" starts at 3 with length 1, which picks the final letter of "DATA".
  EXPECT_EQ(read->assets[1].bytes, B("A"));
  EXPECT_TRUE(
      Logged("StoryAssetParser : ToStoryAsset(): perAssetInfo error! perAssetInfo = [PerAssetInfo: name = "
             "one-past, extension = png, startIndex = 2, length = 3], dataBytesLength = 4"));
}

TEST_F(StoryArchiveTest, DamagedArchivesReadAsNoneWithTheFailureLog) {
  const auto good = *LV_GushiAssetResolver::ToStoryAssetBytes(ThreeAssets());
  // Two of the four length bytes are enough here, as this small table is far below 65536 bytes.
  const std::size_t m = good[4] | good[5] << 8;
  // The length field still promises m bytes of table, but only about half of them follow.
  engine::Bytes cutInTable(good.begin(), good.begin() + 8 + static_cast<std::ptrdiff_t>(m / 2));
  engine::Bytes cutInData(good.begin(), good.end() - 3);
  // Byte 7 is the highest byte of the table length, so setting its top bit makes a signed 32-bit
  // length negative.
  engine::Bytes badLength = good;
  badLength[7] = 0x80;  // negative table length
  engine::Bytes garbledTable = good;
  garbledTable[8 + m / 2] ^= 0xFF;  // inside the deflate stream: the CRC no longer matches
  // The first three inputs end inside the four-byte header. The last three are framed correctly,
  // but their tables are not JSON, not an object, or hold a number where the list belongs.
  const engine::Bytes cases[] = {
      {},
      {0},
      {0, 0, 1},
      cutInTable,
      cutInData,
      badLength,
      garbledTable,
      Archive("not json", ""),
      Archive("[1]", ""),
      Archive(R"({"perAssetInfos":7})", ""),
  };
  for (const auto& c : cases) {
    // Cleared for each case, so a failure line left by an earlier one cannot satisfy the check.
    logs_.clear();
    EXPECT_FALSE(LV_GushiAssetResolver::ToStoryAsset(c)) << c.size();
    EXPECT_TRUE(Logged("StoryAssetParser : ToStoryAsset(): failed! msg = ")) << c.size();
  }
  EXPECT_FALSE(LV_GushiAssetResolver::ToStoryAsset(std::optional<engine::Bytes>()));
}

TEST_F(StoryArchiveTest, EmptyArchiveRoundTrips) {
  const auto bytes = LV_GushiAssetResolver::ToStoryAssetBytes(LV_GushiAssetSave{});
  ASSERT_TRUE(bytes);
  const auto back = LV_GushiAssetResolver::ToStoryAsset(bytes);
  // An archive without assets is a valid result with an empty list, unlike a damaged one, which
  // gives no result.
  ASSERT_TRUE(back);
  EXPECT_TRUE(back->assets.empty());
}

class StoryAssetToolTest : public StorageFixture {
 protected:
  void Put(const std::string& rel, std::string_view content) {
    const auto path = std::filesystem::path(root_) / "src" / rel;
    // Also creates "src" itself, so the source folder does not exist until a test has put a file
    // into it.
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << content;
  }
  std::string src() const { return root_ + "/src"; }
  std::string out() const { return data_ + "/story.s2"; }
};

TEST_F(StoryAssetToolTest, PacksImagesOfTheTreeFolderByFolder) {
  Put("b.png", "B");
  Put("a.jpg", "A");
  Put("notes.txt", "skip");
  Put("UPPER.PNG", "skip");
  Put("sub/c.png", "C");
  Put("sub/deeper/d.jpg", "D");
  Put("z.png", "Z");  // after "sub" in the listing, yet packed with its own folder
  ASSERT_TRUE(LV_GushiAssetTool::SaveStoryAssetArchive(src(), out()));
  const auto read = LV_GushiAssetResolver::ToStoryAsset(engine::files::ReadAllBytes(out()));
  ASSERT_TRUE(read);
  std::vector<std::string> got;
  for (const auto& a : read->assets)
    got.push_back(a.name + "." + a.extension + "=" + std::string(a.bytes.begin(), a.bytes.end()));
  // The images of a folder come in name order, followed by those of its subfolders. The extension
  // match is case-sensitive, which drops UPPER.PNG, and the folder is not part of an asset's name:
  // "sub/c.png" comes back as "c".
  EXPECT_EQ(got, (std::vector<std::string>{"a.jpg=A", "b.png=B", "z.png=Z", "c.png=C", "d.jpg=D"}));
}

TEST_F(StoryAssetToolTest, RefusesWhatItCannotPack) {
  EXPECT_FALSE(LV_GushiAssetTool::SaveStoryAssetArchive("", out()));
  EXPECT_FALSE(LV_GushiAssetTool::SaveStoryAssetArchive(src(), ""));
  EXPECT_FALSE(LV_GushiAssetTool::SaveStoryAssetArchive(root_ + "/missing", out()));
  // With upper-case extensions alone the folder holds nothing to pack, so the call must fail
  // without leaving an output file.
  Put("A.PNG", "x");
  Put("B.JPG", "y");
  EXPECT_FALSE(LV_GushiAssetTool::SaveStoryAssetArchive(src(), out()));
  EXPECT_FALSE(std::filesystem::exists(out()));
}

}  // namespace
