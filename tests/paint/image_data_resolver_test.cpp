/*
 * Checks the binary container that holds a picture's metadata, line art, icon and optional colour
 * image. A file is a flag byte, a key byte if the flag asks for one, then blocks that each follow
 * a 32-bit little-endian length. The first tests write files with the resolver and read them back,
 * and the later ones assemble broken files byte by byte. ToImageData expects the scrambled form in
 * which files are stored, while ReadContainer takes the container itself. The log sink and the
 * compression switch are global, so both are changed only through scope objects.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/log.h"
#include "engine/io/codec/gzip.h"
#include "paint/processing/LV_ImageDataResolver.h"
#include "storage/SerializeUtil.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Collects error lines while it lives. The sink holds this object's address, so it must not be
// copied or moved. The destructor clears the sink instead of restoring an earlier one, so captures
// must not be nested.
class LogCapture {
 public:
  LogCapture() {
    engine::SetLogSink([this](engine::LogType type, std::string_view text) {
      // The text arrives as a view, so it is copied into a string that outlives the call.
      if (type == engine::LogType::Error) errors.emplace_back(text);
    });
  }
  ~LogCapture() { engine::SetLogSink(nullptr); }
  std::vector<std::string> errors;
};

// Sets the writer's global compression switch and puts the old value back on exit, also when an
// ASSERT returns early. Scopes may be nested, as they end in reverse order.
struct CompressScope {
  explicit CompressScope(bool on) : saved(LV_ImageDataResolver::kCompressJsonData) {
    LV_ImageDataResolver::kCompressJsonData = on;
  }
  ~CompressScope() { LV_ImageDataResolver::kCompressJsonData = saved; }
  bool saved;
};

LV_ImageData Sample(bool withColour) {
  LV_ImageData d;
  d.metaData = std::make_shared<ImageMetaData>();
  RoomData room;
  room.id = 7;
  room.valid = 1;
  room.px = 3;
  room.py = 4;
  room.pr = 2;
  room.R = 10;
  room.G = 20;
  room.B = 300;  // only the low 8 bits are used, but the file keeps what it was given
  d.metaData->roomDatas = {room};
  RoomGroupData group;
  group.id = 1;
  group.roomIds = {7};
  d.metaData->roomGroupsData = {group};
  ImageItemData item;
  item.itemName = "bell";
  item.itemType = "Key";
  item.roomdIds = {7};
  d.metaData->itemDatas = {item};
  d.metaData->lineFactorDiff = 12;
  d.metaData->useCustomLineColor = 1;
  d.imageBytes = {1, 2, 3, 4, 5};
  d.imageIconBytes = {9, 8};
  if (withColour) d.imageOriginalColorBytes = {0xEE, 0, 0xEE};
  return d;
}

void ExpectSame(const LV_ImageData& a, const LV_ImageData& b) {
  // An ASSERT leaves only this function: it prevents the dereference below, but the calling test
  // goes on.
  ASSERT_TRUE(a.metaData && b.metaData);
  // Comparing the JSON text covers every serialised field at once, nested rooms, groups and items
  // included.
  EXPECT_EQ(engine::ToJson(*a.metaData), engine::ToJson(*b.metaData));
  EXPECT_EQ(a.imageBytes, b.imageBytes);
  EXPECT_EQ(a.imageIconBytes, b.imageIconBytes);
  EXPECT_EQ(a.imageOriginalColorBytes, b.imageOriginalColorBytes);
}

// Bit 0 of the flag stands for gzip metadata and bit 1 for encoding with a key, so both together
// give 3. The colour block changes no flag bit; its presence shows only in the fourth length.
TEST(LV_ImageDataResolver, RoundTripsEveryFlagWithAndWithoutTheColourBlock) {
  struct Case {
    bool compress, encode, colour;
    std::uint8_t flag;
  } cases[] = {{false, false, false, 0}, {true, false, false, 1}, {false, true, true, 2},
               {true, true, true, 3},    {false, false, true, 0}, {true, true, false, 3}};
  for (const auto& c : cases) {
    CompressScope scope(c.compress);
    const LV_ImageData in = Sample(c.colour);
    auto bytes = c.encode ? LV_ImageDataResolver::ToImageDataBytesAndEncode(&in, 0x5C)
                          : LV_ImageDataResolver::ToImageDataBytes(&in);
    ASSERT_TRUE(bytes);
    EXPECT_EQ((*bytes)[0], c.flag);
    if (c.encode) {
      EXPECT_EQ((*bytes)[1], 0x5C);
    }
    // Stored files are scrambled as a whole; the reader undoes that first.
    SerializeUtil::EncodeBytes(*bytes);
    const auto out = LV_ImageDataResolver::ToImageData(*bytes);
    ASSERT_TRUE(out) << int(c.flag);
    ExpectSame(in, *out);
    EXPECT_EQ(out->HasOriginalColor(), c.colour);
  }
}

// The key sits unencoded in byte 1, which moves the first length from bytes 1 to 4 to bytes 2 to
// 5. Each encoded byte is the plain one XOR 0x5C, so even a zero length byte is stored as 0x5C.
// Compression is off so that the metadata length can be compared directly.
TEST(LV_ImageDataResolver, EncodedLengthsAreEncodedToo) {
  CompressScope scope(false);
  const LV_ImageData in = Sample(false);
  const auto bytes = LV_ImageDataResolver::ToImageDataBytesAndEncode(&in, 0x5C);
  const auto plain = LV_ImageDataResolver::ToImageDataBytes(&in);
  ASSERT_TRUE(bytes && plain);
  EXPECT_NE(std::vector(bytes->begin() + 2, bytes->begin() + 6), std::vector(plain->begin() + 1, plain->begin() + 5));
  for (int i = 0; i < 4; ++i) EXPECT_EQ((*bytes)[2 + i] ^ 0x5C, (*plain)[1 + i]);
}

TEST(LV_ImageDataResolver, ThreeBlocksOrAZeroFourthLengthHaveNoColour) {
  CompressScope scope(true);
  const LV_ImageData in = Sample(false);
  auto bytes = *LV_ImageDataResolver::ToImageDataBytes(&in);
  // The writer ends with a zero fourth length; without it the file has exactly three blocks.
  ASSERT_EQ(std::vector(bytes.end() - 4, bytes.end()), Bytes(4, 0));
  for (const Bytes& file : {bytes, Bytes(bytes.begin(), bytes.end() - 4)}) {
    const auto out = LV_ImageDataResolver::ReadContainer(file);
    ASSERT_TRUE(out);
    EXPECT_FALSE(out->HasOriginalColor());
    EXPECT_EQ(out->imageIconBytes, in.imageIconBytes);
  }
}

TEST(LV_ImageDataResolver, UnusedFlagBitsAreIgnoredAndEmptyMetadataIsNull) {
  CompressScope scope(false);
  const LV_ImageData in = Sample(true);
  auto bytes = *LV_ImageDataResolver::ToImageDataBytes(&in);
  // 0xFC leaves bits 0 and 1 at zero, so the file still reads as plain and without a key.
  bytes[0] |= 0xFC;  // bits 2-7
  const auto out = LV_ImageDataResolver::ReadContainer(bytes);
  ASSERT_TRUE(out);
  ExpectSame(in, *out);

  // The copy shares its metadata pointer with in, and reset drops only the copy's share.
  LV_ImageData noMeta = in;
  noMeta.metaData.reset();
  for (const bool compress : {false, true}) {
    CompressScope inner(compress);
    // Missing metadata must come back as null under both settings, with the blocks after it still
    // read from the right place.
    const auto empty = LV_ImageDataResolver::ReadContainer(*LV_ImageDataResolver::ToImageDataBytes(&noMeta));
    ASSERT_TRUE(empty);
    EXPECT_FALSE(empty->metaData);
    EXPECT_EQ(empty->imageBytes, in.imageBytes);
  }
  EXPECT_FALSE(LV_ImageDataResolver::ToImageDataBytes(nullptr));
  EXPECT_FALSE(LV_ImageDataResolver::ToImageDataBytesAndEncode(nullptr, 1));
}

// The cast to unsigned keeps the shifts well defined for negative lengths: -5 becomes FB FF FF FF
// and 1000 becomes E8 03 00 00.
Bytes Le(std::int32_t v) {
  const auto u = static_cast<std::uint32_t>(v);
  return {static_cast<std::uint8_t>(u), static_cast<std::uint8_t>(u >> 8), static_cast<std::uint8_t>(u >> 16),
          static_cast<std::uint8_t>(u >> 24)};
}

Bytes Cat(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

Bytes Text(std::string_view s) { return Bytes(s.begin(), s.end()); }

TEST(LV_ImageDataResolver, HostileFilesAreRefusedWithOneErrorLine) {
  const Bytes json = Text(R"({"roomDatas":[{"id":1}]})");
  const Bytes gz = engine::Gzip(json, 3);
  // A valid line art block of two bytes and an icon of one, ending without a fourth length. Where
  // a case appends this tail, the defect lies in the metadata or in what follows the tail.
  const Bytes goodTail = Cat({Le(2), {1, 2}, Le(1), {3}});
  // The declared lengths match the text where only the content is bad: the cut JSON has 5 bytes,
  // and the wrongly typed one has 15 plus a space, which makes 16. The length 0x7FFFFFFF would
  // overflow a signed 32-bit offset if it were simply added to the position.
  struct Case {
    const char* name;
    Bytes file;
  } cases[] = {
      {"flag only", {0}},
      {"key byte missing", {2}},
      {"length cut short", {0, 1, 0}},
      {"negative metadata length", Cat({{0}, Le(-5), json, goodTail})},
      {"metadata longer than the file", Cat({{0}, Le(1000), json, goodTail})},
      {"huge line art length", Cat({{0}, Le(static_cast<std::int32_t>(json.size())), json, Le(0x7FFFFFFF), {1}})},
      {"icon cut short", Cat({{0}, Le(static_cast<std::int32_t>(json.size())), json, Le(2), {1, 2}, Le(4), {3}})},
      {"partial fourth length", Cat({{0}, Le(static_cast<std::int32_t>(json.size())), json, goodTail, {1, 0}})},
      {"fourth block cut short", Cat({{0}, Le(static_cast<std::int32_t>(json.size())), json, goodTail, Le(9), {1}})},
      {"broken gzip", Cat({{1}, Le(4), {0x1F, 0x8B, 0, 0}, goodTail})},
      {"truncated gzip",
       Cat({{1}, Le(static_cast<std::int32_t>(gz.size() - 6)), Bytes(gz.begin(), gz.end() - 6), goodTail})},
      {"malformed JSON", Cat({{0}, Le(5), Text("{\"roo"), goodTail})},
      {"wrong JSON type", Cat({{0}, Le(16), Text(R"({"roomDatas":3})"), {' '}, goodTail})},
      {"not UTF-8", Cat({{0}, Le(4), {'"', 0xFF, 0xFE, '"'}, goodTail})},
  };
  for (const auto& c : cases) {
    // A fresh capture per case makes the count below exactly this file's errors.
    LogCapture log;
    EXPECT_FALSE(LV_ImageDataResolver::ReadContainer(c.file)) << c.name;
    ASSERT_EQ(log.errors.size(), 1u) << c.name;
    // rfind with position 0 tests for a prefix without searching the rest of the line.
    EXPECT_EQ(log.errors[0].rfind("ImageDataParser : ToImageData(): failed! msg = ", 0), 0u) << log.errors[0];
  }
  {
    LogCapture log;
    EXPECT_FALSE(LV_ImageDataResolver::ReadContainer(Bytes{}));
    EXPECT_TRUE(log.errors.empty()) << "no data is the null buffer: no log line";
  }
  // The same bodies are readable once repaired, so the table refuses them for the stated reason.
  EXPECT_TRUE(
      LV_ImageDataResolver::ReadContainer(Cat({{0}, Le(static_cast<std::int32_t>(json.size())), json, goodTail})));
  EXPECT_TRUE(LV_ImageDataResolver::ReadContainer(Cat({{1}, Le(static_cast<std::int32_t>(gz.size())), gz, goodTail})));
  // A negative fourth length means no colour image.
  const auto neg = LV_ImageDataResolver::ReadContainer(
      Cat({{0}, Le(static_cast<std::int32_t>(json.size())), json, goodTail, Le(-3)}));
  ASSERT_TRUE(neg);
  EXPECT_FALSE(neg->HasOriginalColor());
}

}  // namespace
