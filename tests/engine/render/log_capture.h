/*
 * Installs a log sink that appends lines with their type to a list, which the queries scan.
 * Destruction sets the sink to null instead of restoring an earlier one, so captures should not
 * overlap.
 */
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/core/log.h"

// Collects what the engine logs while it is alive, so tests can assert on errors.
class LogCapture {
 public:
  LogCapture() {
    // The sink holds this, so the object must stay where it was built.
    engine::SetLogSink([this](engine::LogType type, std::string_view text) { lines_.emplace_back(type, text); });
  }
  ~LogCapture() { engine::SetLogSink(nullptr); }

  int Count(engine::LogType type) const {
    int n = 0;
    for (const auto& [t, text] : lines_) n += t == type;
    return n;
  }
  int Errors() const { return Count(engine::LogType::Error); }
  bool Contains(std::string_view part) const {
    for (const auto& line : lines_)
      if (line.second.find(part) != std::string::npos) return true;
    return false;
  }
  void Clear() { lines_.clear(); }

 private:
  std::vector<std::pair<engine::LogType, std::string>> lines_;
};
