/*
 * Runs a table of names through the storage name check and compares each verdict with the expected
 * one.
 */
#include "storage/StorageName.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(StorageNameTest, RefusesNamesThatCouldLeaveTheirFolder) {
  struct Case {
    std::string name;
    bool valid;
  };
  // The NUL case passes its length of 8, because a bare literal would end at the NUL and arrive as
  // "nul".
  const Case cases[] = {
      {"pic_001", true},
      {"tree house", true},
      {"\xE6\xA0\x91", true},  // non-ASCII ids are legal content
      {"a.b.c", true},
      {"", false},
      {"..", false},
      {"../etc", false},
      {"a/..", false},
      {"a/b", false},
      {"a\\b", false},
      {"/abs", false},
      {".hidden", false},
      {"x..y", false},
      {std::string("nul\0byte", 8), false},
      {"tab\tname", false},
      {"del\x7f", false},
  };
  for (const auto& c : cases) EXPECT_EQ(StorageName::IsValid(c.name), c.valid) << c.name;
}

}  // namespace
