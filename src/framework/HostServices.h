#pragma once

#include <functional>
#include <optional>
#include <string>

// What the layers below the services ask of the phone's host (the SDK manager): the app version, the advertising
// identifier and the system message window. The services set these at start-up; until then, and after a world
// reset, each answers neutrally: no version, no identifier, no window. Main thread.
struct HostServices {
  std::function<std::string()> appVersion;
  // None when the host may not or cannot give one.
  std::function<std::optional<std::string>()> advertisingId;
  std::function<void(const std::string& title, const std::string& content)> showSystemMessage;

  static HostServices& Get();
  // The neutral answers.
  static HostServices Neutral();
};
