#pragma once

#include <set>

class LV_DrawMgr;

// The paint aids on the headless run's road, each the way a player would use it from the paint screen.
namespace paint_run {

struct HintOutcome {
  bool given = false;    // the hint tool showed a room
  bool painted = false;  // the shown room was then painted by a tap
  int roomID = -1;
};

// Asks a hint for the colour, waits for the view to glide onto the shown room, taps it and brings the view back.
// Painted rooms are added to `painted`.
HintOutcome UseHint(LV_DrawMgr& mgr, int groupID, std::set<int>& painted);

struct BucketOutcome {
  int groupID = -1;
  int rooms = 0;  // rooms the one bucket tap painted
};

// Uses the bucket tool on the colour with the most remaining rooms: the tool closes with "use", the colour is
// picked and one of its rooms tapped. Painted rooms are added to `painted`.
BucketOutcome UseBucket(LV_DrawMgr& mgr, std::set<int>& painted);

}  // namespace paint_run
