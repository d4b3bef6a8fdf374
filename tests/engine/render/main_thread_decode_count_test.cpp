/*
 * Checks that the main-thread decode counter rises for decodes run on the main thread and stays
 * put for the same decodes run on a worker. Two small images are encoded once, then a table of
 * decoders runs against them, first here and then on a new thread.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <thread>
#include <vector>

#include "engine/core/main_thread.h"
#include "engine/render/image_codec.h"

namespace engine {
namespace {

// Only decodes made on the main thread count, whichever decoder runs them.
TEST(MainThreadDecodeCountTest, DecodesOnTheMainThreadCountAndThoseOnOtherThreadsDoNot) {
  // Makes the test's own thread the main one, which the counts below depend on.
  SetMainThreadToCurrent();
  const std::vector<std::uint8_t> rgba(4 * 4 * 4, 200);
  const EncodeResult png = EncodePng(TextureFormat::RGBA32, rgba.data(), 4, 4, 6);
  const std::vector<std::uint8_t> rgb(4 * 4 * 3, 90);
  const EncodeResult jpeg = EncodeJpeg(TextureFormat::RGB24, rgb.data(), 4, 4, 90);
  ASSERT_TRUE(png.ok()) << png.error;
  ASSERT_TRUE(jpeg.ok()) << jpeg.error;
  const struct {
    const char* what;
    std::function<bool()> decode;
  } decoders[] = {
      {"png", [&] { return DecodePng(png.bytes).ok(); }},
      {"jpeg", [&] { return DecodeJpeg(jpeg.bytes).ok(); }},
      {"alpha", [&] { return DecodeImageAlpha(png.bytes).ok(); }},
      {"broken",
       [&] {
         // True when decoding fails, so this row shows that a failed attempt counts as well.
         return !DecodePng(std::vector<std::uint8_t>{1, 2, 3}).ok();
       }},
  };
  for (const auto& d : decoders) {
    const long before = MainThreadDecodeCount();
    ASSERT_TRUE(d.decode()) << d.what;
    EXPECT_GE(MainThreadDecodeCount(), before + 1) << d.what;
    const long onMain = MainThreadDecodeCount();
    bool ok = false;
    std::thread worker([&] { ok = d.decode(); });
    // Joining first makes both ok and the counter settled before they are read.
    worker.join();
    EXPECT_TRUE(ok) << d.what;
    EXPECT_EQ(MainThreadDecodeCount(), onMain) << d.what << " on a worker";
  }
}

}  // namespace
}  // namespace engine
