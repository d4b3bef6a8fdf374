#pragma once

#include <atomic>
#include <cstdint>

// An int kept XOR-ed with a mask in memory, so the plain number does not sit there. The mask is a setting
// (the same for every SInt; set it at start-up only, before any SInt is made).
class SInt {
 public:
  static constexpr std::int32_t kDefaultMask = 0x5A3C96E1;

  SInt() : _iValue(Mask()) {}
  // Stores its argument as the stored (already masked) field.
  explicit SInt(std::int32_t stored) : _iValue(stored) {}
  // From a plain value: stores value XOR mask.
  static SInt Of(std::int32_t value) { return SInt(value ^ Mask()); }
  SInt& operator=(std::int32_t value) {
    _iValue = value ^ Mask();
    return *this;
  }
  operator std::int32_t() const { return _iValue ^ Mask(); }  // NOLINT: reads like the int it holds
  std::int32_t stored() const { return _iValue; }

  static std::int32_t Mask() { return mask_.load(std::memory_order_relaxed); }
  static void SetMask(std::int32_t mask) { mask_.store(mask, std::memory_order_relaxed); }

 private:
  std::int32_t _iValue;
  static inline std::atomic<std::int32_t> mask_{kDefaultMask};
};
