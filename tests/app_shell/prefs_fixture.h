#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "engine/io/preferences.h"
#include "support/test_world.h"

// A test world of its own (main thread, data folder, captured log) and an empty preference store for each test.
class PrefsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world_ = std::make_unique<testing_support::TestWorld>();
    engine::Preferences::DeleteAll();
  }
  void TearDown() override {
    engine::Preferences::DeleteAll();
    world_.reset();
  }
  std::unique_ptr<testing_support::TestWorld> world_;
};
