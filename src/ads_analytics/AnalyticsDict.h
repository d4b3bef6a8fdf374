#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

// A value of an analytics parameter, in the kinds the senders hand over.
using AnalyticsValue = std::variant<int32_t, int64_t, float, double, bool, std::string>;

// The parameter dictionary of one analytics event: keys in the order they were added (the dashboards and the
// recorders see that order). Adding an existing key replaces its value in place.
class AnalyticsDict {
 public:
  using Entry = std::pair<std::string, AnalyticsValue>;

  AnalyticsDict() = default;
  AnalyticsDict(std::initializer_list<Entry> entries) {
    for (const auto& e : entries) Add(e.first, e.second);
  }

  void Add(std::string_view key, AnalyticsValue value) {
    for (auto& e : entries_) {
      if (e.first == key) {
        e.second = std::move(value);
        return;
      }
    }
    entries_.emplace_back(std::string(key), std::move(value));
  }
  // Text values written as literals stay text (not bool).
  void Add(std::string_view key, const char* text) { Add(key, AnalyticsValue(std::string(text))); }

  const AnalyticsValue* Find(std::string_view key) const {
    for (const auto& e : entries_)
      if (e.first == key) return &e.second;
    return nullptr;
  }
  void Clear() { entries_.clear(); }
  bool empty() const { return entries_.empty(); }
  size_t size() const { return entries_.size(); }
  auto begin() const { return entries_.begin(); }
  auto end() const { return entries_.end(); }
  bool operator==(const AnalyticsDict&) const = default;

 private:
  std::vector<Entry> entries_;
};

// The value as the text a host receives (integers in decimal, floats in their shortest round-trip form, bools as
// "true"/"false").
std::string AnalyticsValueText(const AnalyticsValue& value);
