#pragma once

// The ad layer's share of the game manager's one-time set-up: the services connected to the layers below them
// (ConnectServicesToLowerLayers), then, in the game manager's order, the game system (whose
// pause event tells the ad front that an ad came back), the interstitial pacing clock, the extra configuration, the
// SDK manager's platform services, the mediation facade's start (its completion does nothing), then the ad front and
// its permission predicates. The app shell's game manager is not built yet; until it is, the app's start calls this
// right after the engine is up. Runs once per world: a second call does nothing.
struct AdsStartup {
  static void Run();
  static bool HasRun() { return s_ran; }
  static void ResetForTests() { s_ran = false; }

 private:
  static inline bool s_ran = false;
};
