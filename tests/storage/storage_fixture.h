#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/io/file_system.h"
#include "engine/io/roots.h"

// A private data folder of its own for each test, and the log lines written meanwhile.
class StorageFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string tmpl = (std::filesystem::temp_directory_path() / "brimvale-storage-XXXXXX").string();
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    root_ = tmpl;
    data_ = root_ + "/data";
    std::filesystem::create_directories(data_);
    engine::Roots::SetPrivateData(data_);
    engine::SetLogSink([this](engine::LogType type, std::string_view text) {
      logs_.push_back({type, std::string(text)});
    });
  }
  void TearDown() override {
    engine::SetLogSink(nullptr);
    engine::SetFileSystem(nullptr);
    engine::Roots::Reset();
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
  }

  bool Logged(std::string_view part) const {
    for (const auto& l : logs_) {
      if (l.text.find(part) != std::string::npos) return true;
    }
    return false;
  }
  // Every regular file below the test's folder (outside the data folder too), relative to it.
  std::vector<std::string> AllFiles() const {
    std::vector<std::string> out;
    for (const auto& e : std::filesystem::recursive_directory_iterator(root_)) {
      if (e.is_regular_file()) out.push_back(std::filesystem::relative(e.path(), root_).string());
    }
    std::sort(out.begin(), out.end());
    return out;
  }

  struct Line {
    engine::LogType type;
    std::string text;
  };
  std::string root_;
  std::string data_;
  std::vector<Line> logs_;
};
