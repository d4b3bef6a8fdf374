/*
 * Checks how save data becomes bytes and comes back: the keyed byte toggle, the JSON form, the
 * Base64 text and the two combined. The save key is global state, so the test that changes it
 * holds a guard that puts it back. Conversions report failure as an empty result, which the last
 * test pins down with damaged input.
 */
#include "storage/SerializeUtil.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numeric>

#include "storage/PictureSaveData.h"

namespace {

struct Empty {
  static auto JsonDescriptor() { return engine::JsonRecord(); }
};

struct WithFloat {
  float v = 0;
  BRIMVALE_JSON(WithFloat, v)
};

class SaveKeyGuard {
 public:
  SaveKeyGuard() : saved_(SerializeUtil::mycode()) {}
  ~SaveKeyGuard() { SerializeUtil::SetSaveKey(saved_); }

 private:
  std::uint8_t saved_;
};

TEST(SerializeUtilTest, ToggleRestoresEveryLength) {
  SaveKeyGuard guard;
  for (const int key : {0, 1, 0x5A, 0xA7, 0xFF}) {
    SerializeUtil::SetSaveKey(static_cast<std::uint8_t>(key));
    for (const std::size_t n : {0u, 1u, 2u, 255u, 4096u}) {
      engine::Bytes original(n);
      // The 8-bit counter wraps after 255, so the 4096-byte buffer holds the run 0 to 255 sixteen
      // times.
      std::iota(original.begin(), original.end(), std::uint8_t{0});
      engine::Bytes buffer = original;
      SerializeUtil::EncodeBytes(buffer);
      // Key 0 changes nothing and an empty buffer has nothing to change. Otherwise the first byte,
      // 0, must become the key itself.
      if (key == 0 || n == 0) {
        EXPECT_EQ(buffer, original);
      } else {
        EXPECT_NE(buffer, original);
        EXPECT_EQ(buffer[0], original[0] ^ key);
      }
      SerializeUtil::DecodeBytes(buffer);
      EXPECT_EQ(buffer, original) << "key " << key << " length " << n;
    }
  }
}

TEST(SerializeUtilTest, TheDefaultKeyIsFixed) {
  // Saves written by every earlier build must stay readable: the default never changes.
  EXPECT_EQ(SerializeUtil::kDefaultSaveKey, 0xA7);
}

TEST(SerializeUtilTest, EmptyRecordIsTwoBytesNotNone) {
  const auto bytes = SerializeUtil::ToBytes(Empty{});
  ASSERT_TRUE(bytes);
  EXPECT_EQ(std::string(bytes->begin(), bytes->end()), "{}");
  // A null pointer gives no bytes at all, unlike a record without fields. NaN gives none either,
  // since JSON has no notation for it.
  EXPECT_FALSE(SerializeUtil::ToBytes(std::shared_ptr<Empty>()));
  EXPECT_FALSE(SerializeUtil::ToBytes(WithFloat{std::numeric_limits<float>::quiet_NaN()}));
}

TEST(SerializeUtilTest, Base64TextRules) {
  EXPECT_EQ(SerializeUtil::EncodeToBase64String(""), "");
  // Four bytes make one full group of three, "aGnD", and one byte left over, "qQ==".
  EXPECT_EQ(SerializeUtil::EncodeToBase64String("hi\xC3\xA9"), "aGnDqQ==");
  EXPECT_EQ(SerializeUtil::DecodeFromBase64String(""), std::string());
  EXPECT_EQ(SerializeUtil::DecodeFromBase64String("aGnDqQ=="), "hi\xC3\xA9");
  EXPECT_EQ(SerializeUtil::DecodeFromBase64String("not base64!"), std::nullopt);
}

TEST(SerializeUtilTest, StoredFormsRoundTrip) {
  PictureSaveData save;
  save.picNameID = "p1";
  save.timestamp = "1750000000";
  save.record.steps = {{3, 10, 20}, {1, 0, 0}, {7, 511, 2}};

  auto plain = SerializeUtil::ToBytes(save);
  ASSERT_TRUE(plain);
  SerializeUtil::EncodeBytes(*plain);
  SerializeUtil::DecodeBytes(*plain);
  const auto back = SerializeUtil::ToObject<PictureSaveData>(plain);
  ASSERT_TRUE(back);
  // Comparing the serialised bytes covers whatever the record writes out, without a field-by-field
  // list here.
  EXPECT_EQ(*SerializeUtil::ToBytes(*back), *SerializeUtil::ToBytes(save));

  const auto wrapped = SerializeUtil::ToBytesAndEncode(save);
  ASSERT_TRUE(wrapped);
  const auto back2 = SerializeUtil::ToObjectFromEncode<PictureSaveData>(wrapped);
  ASSERT_TRUE(back2);
  EXPECT_EQ(back2->record.steps.size(), 3u);
  EXPECT_EQ(back2->record.steps[2].x, 511);
}

TEST(SerializeUtilTest, DamagedInputReadsAsNone) {
  auto bytes = [](std::string_view s) { return std::optional<engine::Bytes>(engine::Bytes(s.begin(), s.end())); };
  // In order: no input, no bytes, a cut-off object, the wrong top-level type, a wrongly typed
  // field and bytes that are not UTF-8.
  const std::optional<engine::Bytes> cases[] = {
      std::nullopt, bytes(""), bytes("{"), bytes("[1,2]"), bytes("{\"dataVersion\":\"x\"}"), bytes("\xFF\xFE"),
  };
  for (const auto& c : cases) EXPECT_FALSE(SerializeUtil::ToObject<PictureSaveData>(c));
  EXPECT_FALSE(SerializeUtil::ToObjectFromEncode<PictureSaveData>(bytes("%%%")));
  EXPECT_FALSE(SerializeUtil::ToObjectFromEncode<PictureSaveData>(bytes("e30")));  // "{}" unpadded: not Base64
  EXPECT_TRUE(SerializeUtil::ToObjectFromEncode<PictureSaveData>(bytes("e30=")));
}

}  // namespace
