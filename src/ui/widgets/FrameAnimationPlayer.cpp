/*
 * Steps an index through a list of sprites on a timer and shows each on the object's image. Play
 * and PlayInverse set the state up through StartPlay, Update advances it, and EndPass decides at
 * either end whether to wrap, turn or finish. Interval changes wait in _newInterval during a play
 * and are adopted at the end of a pass. Awake must run first, since it finds the image and derives
 * the interval from Fps.
 */
#include "ui/widgets/FrameAnimationPlayer.h"

#include <algorithm>
#include <limits>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"

float FrameAnimationPlayer::IntervalOfFps(int fps) {
  // No rate: the frame never advances (rather than a division by zero).
  return fps > 0 ? 1.f / static_cast<float>(fps) : std::numeric_limits<float>::infinity();
}

void FrameAnimationPlayer::Awake() {
  _img = sceneObject()->GetComponent<engine::Image>();
  _interval = _newInterval = IntervalOfFps(Fps);
}

void FrameAnimationPlayer::SetFps(int fps) {
  Fps = fps;
  _newInterval = IntervalOfFps(fps);
  if (!_isPlaying) _interval = _newInterval;
}

void FrameAnimationPlayer::SetInterval(float interval) {
  if (interval < 0.f) return;
  _newInterval = interval;
  if (!_isPlaying) _interval = interval;
}

int FrameAnimationPlayer::GetSinglePlayFrameCount() const {
  const int n = static_cast<int>(imgFrames.size());
  return loopType == LoopType::CircularLoop ? n * 2 : n;
}

float FrameAnimationPlayer::GetSinglePlayTime() const {
  return _interval * static_cast<float>(GetSinglePlayFrameCount());
}

void FrameAnimationPlayer::Play(int count) {
  if (imgFrames.empty()) {
    LOG_ERROR("imgFrames is null or 0");
    return;
  }
  StartPlay(count, false);
}

void FrameAnimationPlayer::PlayInverse(int count) {
  if (imgFrames.empty()) return;
  StartPlay(count, true);
}

void FrameAnimationPlayer::StartPlay(int count, bool inverse) {
  if (_isPlaying) return;
  // A Once play needs no count, because EndPass finishes it at the first end.
  if (loopType != LoopType::Once) _playCount = count;
  _isPlaying = true;
  _isInverse = _isInverseStart = inverse;
  _frame = inverse ? LastFrame() : 0;
  _timer = 0.f;
  _finishCount = 0;
  ShowFrame();
}

void FrameAnimationPlayer::Stop(bool invokeFinishHandler) {
  if (!_isPlaying) return;
  if (invokeFinishHandler && finishPlayHandler) finishPlayHandler();
  _isPlaying = false;
}

void FrameAnimationPlayer::ShowFrame() {
  if (_frame < 0 || _frame > LastFrame()) return;
  if (engine::Image* img = _img.Get()) img->set_sprite(imgFrames[static_cast<size_t>(_frame)]);
  if (playFrameHandler) playFrameHandler(_frame);
}

void FrameAnimationPlayer::Update() {
  if (!_isPlaying) return;
  if (imgFrames.empty()) {  // the list was emptied during the play
    _isPlaying = false;
    return;
  }
  _timer += static_cast<float>(engine::Time::Delta());
  if (_timer < _interval) return;
  // Time beyond the interval is dropped: with an interval of 0.1 s, a 0.25 s engine frame advances
  // one frame, not two.
  _timer = 0.f;
  _frame += _isInverse ? -1 : 1;
  if (_frame >= 0 && _frame <= LastFrame()) {
    ShowFrame();
    return;
  }
  // The index is now one step outside the list; EndPass brings it back or ends the play.
  if (EndPass(_frame > LastFrame())) ShowFrame();
}

bool FrameAnimationPlayer::EndPass(bool atEnd) {
  switch (loopType) {
    case LoopType::Once: Finish(); return false;
    case LoopType::StraightLoop:
      ++_finishCount;
      if (FinishCheck()) return false;
      _frame = _isInverse ? LastFrame() : 0;
      return true;
    // Four frames started forward show 0 1 2 3 2 1 0 and go on with 1; the cycle is counted on
    // stepping below 0.
    case LoopType::CircularLoop: {
      _isInverse = !_isInverse;
      // A cycle is complete at the end opposite to where the play began.
      if (atEnd == _isInverseStart) ++_finishCount;
      if (FinishCheck()) return false;
      // Turn without repeating the end frame; a single frame stays where it is.
      _frame = std::clamp(atEnd ? LastFrame() - 1 : 1, 0, LastFrame());
      return true;
    }
  }
  return false;
}

// A circular loop comes here at both turns, so finishOncePlayHandler is also called halfway
// through a cycle, with the count not yet raised.
bool FrameAnimationPlayer::FinishCheck() {
  if (_playCount >= 1 && _finishCount >= _playCount) {
    Finish();
    return true;
  }
  _interval = _newInterval;
  if (finishOncePlayHandler) finishOncePlayHandler(_finishCount);
  return false;
}

void FrameAnimationPlayer::Finish() {
  // Only the index is reset; the image keeps the last sprite shown.
  _frame = 0;
  // Cleared before the handler runs, so the handler can start a new play.
  _isPlaying = false;
  _interval = _newInterval;
  if (finishPlayHandler) finishPlayHandler();
}
