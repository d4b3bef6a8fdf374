#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/routine.h"
#include "engine/core/scoped_connection.h"
#include "framework/CoroutineInfo.h"

// The paint bucket: arms the paint manager's one-colour mode when the paint screen's bucket tool is used, and
// offers the bucket for a rewarded video (onTriggerPaintBucket) on timers and when a colour with many rooms is
// picked. Timings come from remote keys. Lives on the paint manager's object; main thread; times are the game
// clock in seconds.
class PaintBucketTrigger : public engine::Behaviour {
 public:
  enum class State { Normal = 0, WaitForUseBucket = 1 };

  struct NetConfigParams {
    bool bSwitch = true;
    float duration = 15;                         // seconds the offer stays up
    float time_EnterGame = 30;                   // seconds from ready to the first attempt
    float time_Interval = 120;                   // seconds between repeated attempts
    int overRoomCount = 50;                      // a colour with more remaining rooms invites an offer...
    float overRoomCount_WaitTime = 10;           // ...this many seconds after it was picked
    float triggerCooldown = 30;                  // seconds after a use or refusal without offers
    float noInteractionTime_dontCountdown = 30;  // idle seconds after which the offer shows no countdown
  };

  // Reads a "bucket_color" text (count "&" seconds) into the two fields; a malformed text changes neither.
  static bool ParseOverRoomCount(const std::string& text, int& count, float& waitSeconds);

  void InitParams();
  void ResetAll();
  void Trigger();

  const NetConfigParams& netConfigParams() const { return m_NetConfigParams; }
  State CurrentState() const { return m_CurrentState; }
  float LastUseBucketTime() const { return m_LastUseBucketTime; }
  float LastInteractionTime() const { return m_LastInteractionTime; }
  bool IsOverCountRoutineRunning() const { return m_Coroutine_ChooseOverCountRoom != nullptr; }

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  static float Now();
  static void StopCoroutine(std::shared_ptr<CoroutineInfo>& routine);
  std::shared_ptr<CoroutineInfo> Run(engine::Routine routine);
  engine::Routine EnterGameRoutine();
  engine::Routine IntervalRoutine();
  engine::Routine ChooseOverCountRoomRoutine();

  std::shared_ptr<CoroutineInfo> m_Coroutine_EnterGame, m_Coroutine_Interval, m_Coroutine_ChooseOverCountRoom;
  float m_LastUseBucketTime = -1;
  float m_LastInteractionTime = 0;
  State m_CurrentState = State::Normal;
  NetConfigParams m_NetConfigParams;
  std::vector<engine::ScopedConnection> m_Connections;
};
