#pragma once

// A download's time-out pair in whole seconds of the scaled game clock: from the start, and since data was last
// received; -1 switches a part off. None (-1, -1) stands for the processor's default.
struct LV_ConnectLoadOutOfTime {
  int timeout_FromStartTime = -1;
  int timeout_FromLastReceiveTime = -1;

  static constexpr LV_ConnectLoadOutOfTime None() { return {-1, -1}; }
  static constexpr LV_ConnectLoadOutOfTime FromStartTime(int t) { return {t, -1}; }
  static constexpr LV_ConnectLoadOutOfTime FromLastReceiveTime(int t) { return {-1, t}; }
  static constexpr LV_ConnectLoadOutOfTime FromStartTimeAndLastReceiveTime(int a, int b) { return {a, b}; }

  constexpr bool IsNone() const { return timeout_FromStartTime == -1 && timeout_FromLastReceiveTime == -1; }
  constexpr bool IsEqual(const LV_ConnectLoadOutOfTime& other) const {
    return timeout_FromStartTime == other.timeout_FromStartTime &&
           timeout_FromLastReceiveTime == other.timeout_FromLastReceiveTime;
  }
};
