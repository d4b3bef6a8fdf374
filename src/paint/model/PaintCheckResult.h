#pragma once

#include <cstdint>

#include "engine/core/vector.h"
#include "paint/model/Room.h"

// The verdict of one tap on the picture. A value: copied, never shared.
struct PaintCheckResult {
  enum class Result { NotHit = 0, NoSelectedGroup = 1, NotFindRoom = 2, AlreadyPaint = 3, WrongColor = 4, Success = 5 };

  RoomPtr room;
  std::int32_t gx = -1;
  std::int32_t gy = -1;
  Result result = Result::NotHit;

  bool IsCorrect(bool successOnly) const {
    return successOnly ? result == Result::Success : result == Result::Success || result == Result::AlreadyPaint;
  }
};

// Where a paint was triggered, handed on to the paint-room event.
struct PaintParamsInfo {
  engine::Vector3 triggeredWorldPos;
  engine::Vector2 triggeredScreenPos;
  bool isPaintAllGroup = false;
};
