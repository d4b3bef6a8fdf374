#pragma once

#include <string>

// The --event-reward ID developer flag: once the start-up data is loaded (and, when the event list is being loaded
// too, once that load has ended) and the main window is up, hands event ID to the app-level listener as a social
// deep link naming it would; the listener opens the reward window or logs why not.
struct EventRewardOption {
  std::string eventId;          // empty: no event asked for
  bool afterEventList = false;  // wait for the event list's load to end as well

  // Arms the hand-over for a later frame; nothing for an empty id.
  void Arm() const;
};
