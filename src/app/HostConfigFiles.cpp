/*
 * Brings configuration from local files to the services that use it: one function sets the path
 * that the remote configuration service reads, the other reads a whole file at once and posts its
 * text as a host reply.
 */
#include "app/HostConfigFiles.h"

#include <filesystem>

#include "engine/core/log.h"
#include "engine/io/files.h"
#include "platform/host_activity.h"
#include "platform/remote_config_service.h"

namespace host_config {

void UseRemoteConfigFile(const std::string& dataDir, const std::string& file) {
  // With dataDir "data" and an empty file this gives data/remote_config.json; a given file is used
  // as it stands, not relative to dataDir.
  const std::filesystem::path path =
      file.empty() ? std::filesystem::path(dataDir) / "remote_config.json" : std::filesystem::path(file);
  platform::RemoteConfigService::Get().SetSourceFile(path);
  // With an error code the check reports a missing or unreachable path as false instead of
  // throwing.
  std::error_code ec;
  const bool present = std::filesystem::is_regular_file(path, ec);
  LOG_INFO("remote configuration: " + path.string() + (present ? "" : " (absent: the built-in defaults stay)"));
}

bool DeliverServerConfigFile(const std::string& file) {
  std::optional<std::string> text = engine::files::ReadAllText(file);
  if (!text) {
    // Past the log's minimum severity (only errors once the game system runs): the user named this file.
    engine::WriteLog(engine::LogType::Warning, "server configuration: cannot read " + file + "; nothing is sent");
    return false;
  }
  engine::WriteLog(engine::LogType::Log,
                   "server configuration: " + file + " (sent to the SDK manager on a later frame)");
  platform::HostActivity::Get().PostReply("GetAdServerConfig", std::move(*text));
  return true;
}

}  // namespace host_config
