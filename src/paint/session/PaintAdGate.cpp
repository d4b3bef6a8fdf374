/*
 * Keeps one shared set of ad callbacks that starts out neutral and becomes neutral again at each
 * static reset.
 */
#include "paint/session/PaintAdGate.h"

#include "engine/core/world.h"

PaintAdGate PaintAdGate::Neutral() {
  PaintAdGate g;
  g.canWatchVideo = [] { return false; };
  g.watchVideo = [](std::function<void(bool)> onFinish) {
    if (onFinish) onFinish(false);
  };
  g.videoOffered = [](PaintVideoOffer) {};
  g.hintPopupVideo = [](PaintHintVideoOutcome) {};
  g.afterPaintExit = [] {};
  return g;
}

PaintAdGate& PaintAdGate::Get() {
  static PaintAdGate gate = [] {
    // Runs inside the initializer, so the reset is registered once, on first use.
    engine::World::AddStaticReset([] { Get() = Neutral(); });
    return Neutral();
  }();
  return gate;
}
