#pragma once

// The ad layer's managers made on their own, in the order the game manager makes them: the services connected to
// the layers below them (ConnectServicesToLowerLayers), the game system (whose pause event tells the ad front that
// an ad came back), the interstitial pacing clock, the extra configuration, the SDK manager's platform services, the
// mediation facade's start (its completion does nothing), then the ad front and its permission predicates. The app
// starts through the game manager (app shell), which makes these among the others; this is for the ad layer's own
// tests, which start no app shell. Runs once per world: a second call does nothing.
struct AdsStartup {
  static void Run();
  static bool HasRun() { return s_ran; }
  static void ResetForTests() { s_ran = false; }

 private:
  static inline bool s_ran = false;
};
