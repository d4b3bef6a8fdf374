/*
 * Applies the terminal's verbosity first, so that it already holds for the start-up lines, then
 * logs the version, the folders and the kind of run.
 */
#include "app/StartLine.h"

#include <filesystem>
#include <string>

#include "engine/core/build_info.h"
#include "engine/core/log.h"
#include "engine/io/roots.h"

void AnnounceStart(bool verbose, std::string_view run) {
  engine::SetLogVerbose(verbose);
  // An empty path is shown as "none".
  const std::string log = engine::LogFilePath().empty() ? std::string("none") : engine::LogFilePath();
  engine::WriteLogNotice("brimvale " + std::string(engine::BuildVersion()) + ": data " + engine::Roots::PrivateData() +
                         ", log " + log);
  LOG_INFO("brimvale " + std::string(engine::BuildVersion()) + " " + std::string(run) + "; package " +
           std::filesystem::path(engine::Roots::PackageResources()).parent_path().string());
}
