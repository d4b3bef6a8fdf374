/*
 * Checks the byte and text codecs: gzip, zip, MD5, Base64, UTF-8 and a stable string hash. Each is
 * tried on known values or a round trip, and the decoders also on damaged, cut or oversized input,
 * where they must return an error with a fixed text or prefix instead of throwing. The size limits
 * for zip are global, so the test that lowers them puts them back.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include <string>
#include <vector>

#include "engine/io/codec/base64.h"
#include "engine/io/codec/codec_limits.h"
#include "engine/io/codec/gzip.h"
#include "engine/io/codec/md5.h"
#include "engine/io/codec/stable_hash.h"
#include "engine/io/codec/utf8.h"
#include "engine/io/codec/zip.h"

namespace {

engine::Bytes B(std::string_view s) { return engine::Bytes(s.begin(), s.end()); }

// Repeats every 251 bytes, so it compresses well, and its 100000 bytes are far above the limit of
// 1000 used in the size tests.
engine::Bytes Sample() {
  engine::Bytes data;
  for (int i = 0; i < 100000; ++i) data.push_back(static_cast<std::uint8_t>((i * 7) % 251));
  return data;
}

TEST(Gzip, RoundTripsWithZeroMtimeAndConcatenatedMembers) {
  const engine::Bytes data = Sample();
  const engine::Bytes gz = engine::Gzip(data, 3);
  ASSERT_GE(gz.size(), 10u);
  EXPECT_EQ(gz[0], 0x1f);
  EXPECT_EQ(gz[1], 0x8b);
  EXPECT_EQ(gz[4] | gz[5] | gz[6] | gz[7], 0);  // mtime 0: equal input gives equal bytes
  EXPECT_EQ(*engine::Gunzip(gz), data);
  EXPECT_EQ(*engine::Gunzip(engine::Gzip({}, 3)), engine::Bytes{});

  // A gzip stream may consist of several members, here written at different levels; the reader
  // must go on after the first one and join the results.
  engine::Bytes two = engine::Gzip(B("ab"), 3);
  const engine::Bytes second = engine::Gzip(B("cd"), 9);
  two.insert(two.end(), second.begin(), second.end());
  EXPECT_EQ(*engine::Gunzip(two), B("abcd"));
}

TEST(Gzip, BadInputGivesItsErrorNeverAThrow) {
  const engine::Bytes gz = engine::Gzip(Sample(), 3);
  engine::Bytes corrupt = gz;
  // Flips a byte in the middle of the compressed stream.
  corrupt[gz.size() / 2] ^= 0xFF;
  engine::Bytes bad_crc = gz;
  // The last eight bytes hold the CRC and then the length, four bytes each, so the sixth from the
  // end is in the CRC. The data still inflates and only the checksum disagrees.
  bad_crc.at(bad_crc.size() - 6) ^= 0x01;  // at(): g++ -O3 cannot prove the size and warns on []
  struct Case {
    engine::Bytes input;
    const char* error;
  };
  // Input that merely stops too early, even when empty or one byte short, is told apart from input
  // that is wrong.
  const Case cases[] = {
      {{}, "truncated gzip data"},
      {engine::Bytes(gz.begin(), gz.begin() + gz.size() / 2), "truncated gzip data"},
      {engine::Bytes(gz.begin(), gz.end() - 1), "truncated gzip data"},
      {B("not gzip at all"), "invalid gzip data"},
      {corrupt, "invalid gzip data"},
      {bad_crc, "invalid gzip data"},
  };
  for (const Case& c : cases) {
    const auto out = engine::Gunzip(c.input);
    EXPECT_FALSE(out);
    EXPECT_EQ(out.error(), c.error) << c.input.size();
  }
  const auto capped = engine::Gunzip(gz, 1000);
  EXPECT_FALSE(capped);
  EXPECT_EQ(capped.error(), "decompressed size exceeds limit");
}

// The fixed local-file header fields of the first entry.
struct LocalHeader {
  std::uint16_t flags, method;
  std::uint16_t name_len, extra_len;
};
// Reads little-endian fields at their fixed offsets; the input must hold at least the 30 bytes of
// the header.
LocalHeader ReadLocalHeader(const engine::Bytes& z) {
  auto u16 = [&](std::size_t at) { return static_cast<std::uint16_t>(z[at] | (z[at + 1] << 8)); };
  return {u16(6), u16(8), u16(26), u16(28)};
}

TEST(Zip, SingleEntryRoundTripsAndIsDeflated) {
  const engine::Bytes data = Sample();
  const auto zip = engine::ZipSingle(data, "data.json", 3);
  ASSERT_TRUE(zip) << zip.error();
  const LocalHeader h = ReadLocalHeader(*zip);
  EXPECT_EQ(h.method, 8);  // deflate
  EXPECT_EQ(h.name_len, 9);
  EXPECT_LT(zip->size(), data.size());
  EXPECT_EQ(*engine::ZipFirstEntry(*zip), data);

  const auto utf8_name = engine::ZipSingle(B("x"), "\xE5\x9B\xBE.txt", 0);
  ASSERT_TRUE(utf8_name);
  // Bit 11 of the flags marks the name as UTF-8, which readers need to decode a name outside
  // ASCII.
  EXPECT_TRUE(ReadLocalHeader(*utf8_name).flags & (1 << 11));
  EXPECT_EQ(*engine::ZipFirstEntry(*utf8_name), B("x"));
}

TEST(Zip, DamageAndNamelessEntriesGiveErrors) {
  // Writing an entry without a name succeeds; it is the reader that passes over it and then finds
  // nothing to return.
  const auto nameless = engine::ZipSingle(B("hidden"), "", 3);
  ASSERT_TRUE(nameless) << nameless.error();
  const auto none = engine::ZipFirstEntry(*nameless);
  EXPECT_FALSE(none);
  EXPECT_EQ(none.error(), "no entry with a name");

  const engine::Bytes good = *engine::ZipSingle(Sample(), "a", 6);
  engine::Bytes bad_data = good;
  // The header takes 30 bytes and the name one more.
  bad_data[40] ^= 0xFF;  // inside the compressed data: a CRC or inflate error
  for (const engine::Bytes& input :
       {B("PK\x03\x04 junk"), engine::Bytes(good.begin(), good.begin() + good.size() / 2), bad_data}) {
    const auto out = engine::ZipFirstEntry(input);
    EXPECT_FALSE(out);
    // Searching backwards from position 0 can only match at the start, so this tests for the
    // prefix.
    EXPECT_EQ(out.error().rfind("zip: ", 0), 0u) << out.error();
  }

  EXPECT_FALSE(engine::ZipFirstEntry({}));  // libzip reads no bytes as an empty archive

  engine::Limits().inflated_bytes = 1000;
  const auto capped = engine::ZipFirstEntry(good);
  // Restored before the check, so the lowered limit does not reach other tests whatever the
  // outcome.
  engine::Limits() = engine::CodecLimits{};
  EXPECT_EQ(capped.error(), "decompressed size exceeds limit");
}

TEST(Md5, KnownDigestsInBothForms) {
  EXPECT_EQ(engine::Md5Hex(std::string_view("")), "d41d8cd98f00b204e9800998ecf8427e");
  EXPECT_EQ(engine::Md5Hex(std::string_view("The quick brown fox jumps over the lazy dog")),
            "9e107d9d372bb6826bd81d3542a419d6");
  // Encodes the 16 raw bytes of the digest, not its hex text.
  EXPECT_EQ(engine::Md5Base64(B("")), "1B2M2Y8AsgTpgAmY7PhCfg==");
  // Feeding the text in two parts must give the same digest as the single call above.
  engine::Md5 streamed;
  streamed.Update(std::string_view("The quick brown fox "));
  streamed.Update(std::string_view("jumps over the lazy dog"));
  EXPECT_EQ(engine::HexLower(streamed.Finish()), "9e107d9d372bb6826bd81d3542a419d6");
}

TEST(Base64, EncodesPaddedAndDecodesStrictly) {
  const std::pair<const char*, const char*> table[] = {{"", ""},        {"f", "Zg=="},        {"fo", "Zm8="},
                                                       {"foo", "Zm9v"}, {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}};
  for (const auto& [plain, coded] : table) {
    EXPECT_EQ(engine::Base64Encode(std::string_view(plain)), coded);
    EXPECT_EQ(*engine::Base64Decode(coded), B(plain));
  }
  // Whitespace is skipped anywhere, while the padding rules stay strict: the bad inputs lack
  // padding, have it too early or too often, or go on after it.
  EXPECT_EQ(*engine::Base64Decode(" Zm9v\r\nYmE=\t"), B("fooba"));
  for (const char* bad : {"Zm9", "Zm=v", "Zm9v!A==", "=Zm9", "Z===", "Zg==Zg=="}) {
    const auto out = engine::Base64Decode(bad);
    EXPECT_FALSE(out) << bad;
    EXPECT_EQ(out.error(), "invalid Base64 text");
  }
}

TEST(Utf8, LenientDecodingReplacesEachMaximalInvalidSubpart) {
  struct Case {
    std::string in, out;
  };
  // The replacement character U+FFFD in UTF-8.
  const std::string R = "\xEF\xBF\xBD";
  const Case cases[] = {
      {"plain", "plain"},
      {"\xEF\xBB\xBFwith bom", "with bom"},
      {"a\xFF"
       "b",
       "a" + R + "b"},
      {"\xC0\xAF", R + R},                  // overlong
      {"\xED\xA0\x80", R + R + R},          // surrogate
      {"\xF4\x90\x80\x80", R + R + R + R},  // above U+10FFFF
      {"\xE2\x82", R},                      // truncated three-byte form: one subpart
      {"\xE2\x82"
       "A",
       R + "A"},
      {"\xF0\x9F\x8E\xA8", "\xF0\x9F\x8E\xA8"},
  };
  for (const Case& c : cases) EXPECT_EQ(engine::DecodeUtf8(std::string_view(c.in)), c.out) << c.in;
  const auto strict = engine::DecodeUtf8Strict(B("ok\xE2\x82"));
  EXPECT_FALSE(strict);
  // The offset is where the broken sequence starts, right after the two bytes of "ok", not where
  // the input ends.
  EXPECT_EQ(strict.error(), "invalid UTF-8 at byte 2");
  EXPECT_EQ(*engine::DecodeUtf8Strict(B("\xEF\xBB\xBFok")), "ok");
  EXPECT_EQ(engine::EncodeUtf8("\xC3\xA9"), B("\xC3\xA9"));  // no byte-order mark added
}

TEST(StableHash, IsFnv1aAsSignedInt) {
  // Empty input leaves the starting value of the hash, 2166136261. It does not fit a signed 32-bit
  // integer, so it reads as -2128831035.
  EXPECT_EQ(engine::StableHash32(""), static_cast<std::int32_t>(2166136261u));
  EXPECT_EQ(engine::StableHash32("a"), static_cast<std::int32_t>(0xe40c292cu));
  EXPECT_EQ(engine::StableHash32("foobar"), static_cast<std::int32_t>(0xbf9cf968u));
}

}  // namespace
