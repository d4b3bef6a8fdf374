#pragma once

#include "engine/core/routine.h"

namespace engine {

class Behaviour;

// Steps every started routine: in the routine pass (after Update) and in the end-of-frame pass, in start order.
// When each wait resumes:
//   NextFrame          next frame
//   WaitSeconds{d}     first later frame where game time - the yield frame's >= d (next frame if d <= 0; never at
//                      time scale 0); at delta D that is ceil(d / D) frames, at least 1
//   WaitRealSeconds{d} the same on the real clock (frame-start values)
//   EndOfFrame         this frame's end pass (the next one if yielded there)
//   Routine            its first step runs at the yield; the parent continues right after the child's last step
//   AsyncOp            the frame whose publish marked it done; next frame if it was done already
//   Waitable           polled once per pass from the next frame; resumes at the first false
// A routine started during a pass is not resumed again in that pass. A throwing step is logged (Exception) and ends
// its routine together with the parents waiting on it. Main thread only.
class RoutineRunner {
 public:
  static RoutineHandle Start(Behaviour& host, Routine routine);
  static void Stop(RoutineHandle handle);
  static void StopAllFor(Behaviour& host);
  static bool IsRunning(RoutineHandle handle);
  static int Count();

  static void RunPass();
  static void RunEndOfFramePass();
  // Ends every routine without running it (world reset).
  static void Clear();
  // Engine internal: the per-host count that lets StopAllFor skip hosts without routines.
  static void AdjustHostCount(Behaviour& host, int delta);
};

}  // namespace engine
