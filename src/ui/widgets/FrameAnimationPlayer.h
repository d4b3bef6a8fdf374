#pragma once

#include <functional>
#include <vector>

#include "engine/canvas/image.h"
#include "engine/canvas/sprite.h"
#include "engine/core/behaviour.h"
#include "engine/core/handle.h"

// Plays a list of sprites on the image of its object: once, in a loop, or back and forth, at most one frame per
// engine frame. An interval changed during a play takes effect from the next pass. A list of one frame, or a rate
// of 0 frames a second, stays on its frame.
class FrameAnimationPlayer : public engine::Behaviour {
 public:
  enum class LoopType { Once = 0, StraightLoop = 1, CircularLoop = 2 };

  int Fps = 60;
  LoopType loopType = LoopType::Once;
  std::vector<engine::SpritePtr> imgFrames;
  std::function<void(int finishedPasses)> finishOncePlayHandler;
  std::function<void()> finishPlayHandler;
  std::function<void(int frame)> playFrameHandler;

  bool isPlaying() const { return _isPlaying; }
  float Interval() const { return _interval; }
  float GetInterval() const { return _interval; }
  int frame() const { return _frame; }
  void SetFps(int fps);
  // A negative interval is ignored.
  void SetInterval(float interval);
  int GetSinglePlayFrameCount() const;
  float GetSinglePlayTime() const;
  // count: passes to play (0 or less: endless); a Once animation plays one pass whatever the count.
  void Play(int count);
  void PlayInverse(int count);
  void Stop(bool invokeFinishHandler);

  void Awake() override;
  void Update() override;

 private:
  static float IntervalOfFps(int fps);
  void StartPlay(int count, bool inverse);  // not Start: that name is the behaviour's start hook
  void ShowFrame();
  // The end of a pass at the last (atEnd) or the first frame; false when the play finished.
  bool EndPass(bool atEnd);
  bool FinishCheck();
  void Finish();
  int LastFrame() const { return static_cast<int>(imgFrames.size()) - 1; }

  engine::Handle<engine::Image> _img;
  bool _isPlaying = false;
  bool _isInverse = false;
  bool _isInverseStart = false;
  int _frame = 0;
  float _interval = 1.f / 60.f;
  float _newInterval = 1.f / 60.f;
  float _timer = 0.f;
  int _playCount = 0;
  int _finishCount = 0;
};
