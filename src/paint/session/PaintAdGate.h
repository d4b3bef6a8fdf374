#pragma once

#include <functional>

// Where the painting offers a rewarded video: the hint button, and the hint pop-up.
enum class PaintVideoOffer { HintButton, HintPopup };
// What became of the hint pop-up's video: none was ready, one was shown, it ended with its reward.
enum class PaintHintVideoOutcome { NotReady, Shown, Rewarded };

// What the painting asks of the ads: whether a rewarded video is ready, to play one, and the interstitial after
// leaving a picture; and where it tells the ads (and their analytics) what the player did. The services install
// theirs at start-up; until then, and after a world reset, no ad is ever ready and nothing is reported. Main
// thread.
struct PaintAdGate {
  // A rewarded video can be watched now (the ads count the question).
  std::function<bool()> canWatchVideo;
  // Plays a rewarded video; the callback says whether it ended with its reward.
  std::function<void(std::function<void(bool ok)>)> watchVideo;
  // A rewarded video was offered at this place (before knowing whether one is ready).
  std::function<void(PaintVideoOffer)> videoOffered;
  std::function<void(PaintHintVideoOutcome)> hintPopupVideo;
  // The player left a picture: an interstitial when its pacing allows and one is ready.
  std::function<void()> afterPaintExit;

  static PaintAdGate& Get();
  // No ad ready: a video asked for anyway ends without its reward.
  static PaintAdGate Neutral();
};
