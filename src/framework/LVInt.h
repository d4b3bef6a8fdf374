#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// A set of small integers (0..63) packed in 64 bits, with the members also listed in the order they were
// added. Every operation takes its member argument modulo 64 where it touches the mask (AddTarget(67) sets bit
// 3 but lists 67), as the stored values expect.
class LVInt {
 public:
  static constexpr int MaxValue = 63;
  static constexpr int MinValue = 0;
  static constexpr std::uint64_t MaxSrcValue = ~std::uint64_t{0};

  LVInt() = default;                    // empty, without a list (see MultipleIntValue)
  LVInt(std::uint64_t mask);            // NOLINT: converts like the number it packs
  LVInt(const std::vector<int>& list);  // NOLINT: "List error, please check!" and empty when not valid

  std::uint64_t MultipleIntValue() const { return mSrcData; }
  // Only a default value (empty, no list) takes the mask; otherwise ignored.
  void SetMultipleIntValue(std::uint64_t mask);

  bool AddTarget(int n);
  bool RemoveTarget(int n);
  bool Contains(int n) const;
  std::vector<int> GetMultipleArray() const;
  bool Equals(const LVInt& other) const { return mSrcData == other.mSrcData; }
  friend bool operator==(const LVInt& a, const LVInt& b) { return a.Equals(b); }
  // Members in list order, "," between, no spaces; "" when empty.
  std::string ToString() const;

  static std::uint64_t _TransformValue(int n);
  static std::vector<int> _TransformValueToList(std::uint64_t mask);
  static bool _CheckList(const std::vector<int>& list);
  static bool _CheckUlong(std::uint64_t mask);
  static bool _IsExit(int n, std::uint64_t mask);
  static bool _AddTarget(int n, std::uint64_t& mask, std::vector<int>& list);
  static bool _RemoveTarget(int n, std::uint64_t& mask, std::vector<int>& list);

  std::uint64_t mSrcData = 0;
  std::optional<std::vector<int>> mSrcList;
};
