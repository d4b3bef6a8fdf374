/*
 * Checks a byte buffer that starts zeroed, can be moved, and can take over a vector's storage.
 * Ownership is followed by comparing data addresses before and after each move, since equal
 * contents alone would not rule out a copy.
 */
#include "engine/core/zeroed_bytes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

namespace engine {
namespace {

TEST(ZeroedBytes, EverySizeStartsZeroAndTakesWrites) {
  // Small ones come from the heap, large ones from mapped zero pages.
  for (const std::size_t size : {std::size_t{2}, std::size_t{4096}, std::size_t{3} << 20}) {
    SCOPED_TRACE(size);
    ZeroedBytes bytes(size);
    ASSERT_EQ(bytes.size(), size);
    EXPECT_TRUE(std::all_of(bytes.data(), bytes.data() + size, [](std::uint8_t b) { return b == 0; }));
    // Writing the first and last byte shows that the whole range is writable, including the far
    // end of the 3 MiB buffer.
    bytes[0] = 7;
    bytes[size - 1] = 9;
    EXPECT_EQ(bytes.span().front(), 7);
    EXPECT_EQ(bytes.span().back(), 9);
  }
  EXPECT_TRUE(ZeroedBytes(0).empty());
}

TEST(ZeroedBytes, MovingHandsTheSameBytesOverAndEmptiesTheSource) {
  for (const std::size_t size : {std::size_t{16}, std::size_t{2} << 20}) {
    ZeroedBytes a(size);
    a[5] = 42;
    // Remembered before the moves; both sizes must hand over this very address.
    const std::uint8_t* at = a.data();
    ZeroedBytes b(std::move(a));
    EXPECT_EQ(b.data(), at);
    EXPECT_EQ(b[5], 42);
    EXPECT_TRUE(a.empty());
    ZeroedBytes c(8);
    c = std::move(b);  // c's own bytes are freed, b's taken
    EXPECT_EQ(c.data(), at);
    EXPECT_TRUE(b.empty());
    c.Release();
    EXPECT_TRUE(c.empty());
    EXPECT_EQ(c.data(), nullptr);
  }
}

TEST(ZeroedBytes, AnAdoptedVectorKeepsItsBytesWithoutACopy) {
  std::vector<std::uint8_t> v{1, 2, 3};
  // Taken before the move, because v may no longer be asked for its storage afterwards.
  const std::uint8_t* at = v.data();
  ZeroedBytes bytes(std::move(v));
  EXPECT_EQ(bytes.data(), at);
  ASSERT_EQ(bytes.size(), 3u);
  EXPECT_EQ(bytes[2], 3);
  ZeroedBytes moved(std::move(bytes));
  EXPECT_EQ(moved.data(), at);
}

}  // namespace
}  // namespace engine
