/*
 * Holds the set in two forms: a 64-bit mask that answers membership and equality, and a list that
 * keeps the order for printing. The members pass their own mask and list to the underscored static
 * helpers, which update the two together.
 */
#include "framework/LVInt.h"

#include <algorithm>

#include "engine/core/log.h"

LVInt::LVInt(std::uint64_t mask) : mSrcData(mask), mSrcList(_TransformValueToList(mask)) {}

LVInt::LVInt(const std::vector<int>& list) {
  // The list is checked as a whole first, so one bad number means that none of it is taken.
  if (_CheckList(list)) {
    mSrcList = list;
    for (const int n : list) mSrcData |= _TransformValue(n);
  } else {
    // An empty list, not a missing one, so a later SetMultipleIntValue is ignored on this value
    // too.
    mSrcList.emplace();
    LOG_ERROR("List error, please check!");
  }
}

void LVInt::SetMultipleIntValue(std::uint64_t mask) {
  if (mSrcData != 0 || mSrcList) return;
  mSrcData = mask;
  mSrcList = _TransformValueToList(mask);
}

bool LVInt::AddTarget(int n) {
  // A default value has no list yet; it gets one rather than failing.
  if (!mSrcList) mSrcList.emplace();
  return _AddTarget(n, mSrcData, *mSrcList);
}

bool LVInt::RemoveTarget(int n) {
  if (!mSrcList) mSrcList.emplace();
  return _RemoveTarget(n, mSrcData, *mSrcList);
}

bool LVInt::Contains(int n) const { return _IsExit(n, mSrcData); }

std::vector<int> LVInt::GetMultipleArray() const { return mSrcList ? *mSrcList : std::vector<int>{}; }

std::string LVInt::ToString() const {
  std::string out;
  if (!mSrcList) return out;
  for (std::size_t i = 0; i < mSrcList->size(); ++i) {
    if (i) out += ',';
    out += std::to_string((*mSrcList)[i]);
  }
  return out;
}

// The mask with 63 keeps the shift defined for every argument: 64 gives bit 0 and -1 gives bit 63.
std::uint64_t LVInt::_TransformValue(int n) { return std::uint64_t{1} << (static_cast<unsigned>(n) & 63u); }

// Walks from the lowest bit up, so a set made from a mask lists its members in ascending order: 10
// gives 1, 3.
std::vector<int> LVInt::_TransformValueToList(std::uint64_t mask) {
  std::vector<int> out;
  for (int i = 0; i <= MaxValue; ++i) {
    if (mask & (std::uint64_t{1} << i)) out.push_back(i);
  }
  return out;
}

bool LVInt::_CheckList(const std::vector<int>& list) {
  std::uint64_t seen = 0;
  for (const int n : list) {
    // The range is tested before the duplicate check, because there 64 would look the same as 0.
    if (n < MinValue || n > MaxValue) return false;
    if (seen & _TransformValue(n)) return false;
    seen |= _TransformValue(n);
  }
  return true;
}

bool LVInt::_CheckUlong(std::uint64_t) { return true; }

bool LVInt::_IsExit(int n, std::uint64_t mask) { return (mask & _TransformValue(n)) != 0; }

bool LVInt::_AddTarget(int n, std::uint64_t& mask, std::vector<int>& list) {
  // The mask decides what counts as present: with 3 in the set, adding 67 returns false and leaves
  // the list alone.
  if (_IsExit(n, mask)) return false;
  mask |= _TransformValue(n);
  list.push_back(n);
  return true;
}

bool LVInt::_RemoveTarget(int n, std::uint64_t& mask, std::vector<int>& list) {
  if (!_IsExit(n, mask)) return false;
  mask &= ~_TransformValue(n);
  if (const auto it = std::find(list.begin(), list.end(), n); it != list.end()) list.erase(it);
  return true;
}
