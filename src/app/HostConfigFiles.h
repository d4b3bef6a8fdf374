#pragma once

#include <string>

// The desktop user's ways into the configuration that a phone gets from its services: the remote configuration
// (a JSON object file the remote-configuration service reads at each fetch) and the host's ad server configuration
// (a flat JSON object of texts that the host sends the SDK manager as its "GetAdServerConfig" reply, a frame or so
// after start-up). Main thread.
namespace host_config {

// The remote configuration file: `file`, or <dataDir>/remote_config.json when empty. An absent file fetches
// nothing (the built-in defaults stay); one line says which file is read.
void UseRemoteConfigFile(const std::string& dataDir, const std::string& file);

// Sends the server configuration in `file` to the SDK manager as the host would: on a later frame. An unreadable
// file sends nothing and says so; what the text holds is parsed (and refused with its own log line) by the SDK
// manager. False when the file could not be read.
[[nodiscard]] bool DeliverServerConfigFile(const std::string& file);

}  // namespace host_config
