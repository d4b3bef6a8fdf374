/*
 * Checks that the engine reports the project's own version constant.
 */
#include "engine/core/build_info.h"

#include <gtest/gtest.h>

TEST(BuildInfo, VersionIsTheProjectVersion) { EXPECT_EQ(engine::BuildVersion(), BRIMVALE_VERSION); }
