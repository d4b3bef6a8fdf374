/*
 * Runs the app root in a temporary folder, steps frames until a condition holds and keeps the log
 * for tests to query. The sink is installed on construction, before any start, so start-up lines
 * are captured too. The destructor stops the app before it removes the sink and the folder, so
 * shutdown can still log and save.
 */
#include "support/app_run.h"

#include "ui/UIManager.h"

#include <unistd.h>

#include <chrono>
#include <thread>

#include "content/catalogue/DataManager.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace testing_support {

AppRun::AppRun(const std::string& name)
    : base_(std::filesystem::temp_directory_path() / ("brimvale-run-" + std::to_string(::getpid()) + "-" + name)) {
  // Clears leftovers of an earlier process with the same id and name, so the first start finds no
  // old saves.
  std::filesystem::remove_all(base_);
  engine::SetLogSink([this](engine::LogType type, std::string_view text) {
    const bool error =
        type == engine::LogType::Error || type == engine::LogType::Exception || type == engine::LogType::Assert;
    std::lock_guard lock(mutex_);
    lines_.emplace_back(error, std::string(text));
  });
}

AppRun::~AppRun() {
  root_.Stop();
  engine::SetLogSink(nullptr);
  engine::ResetLog();
  engine::SetLogFile("");
  std::filesystem::remove_all(base_);
}

AppRootOptions AppRun::Options() const {
  AppRootOptions o;
  o.dataDir = DataDir();
  o.headless = true;
  o.fixedDelta = 1.0 / 60.0;
  o.loopbackNetworkOnly = true;
  return o;
}

bool AppRun::Start(const AppRootOptions& options) { return root_.Start(options); }

void AppRun::Stop() { root_.Stop(); }

bool AppRun::DataIsLoaded() {
  const DataManager* data = DataManager::InstanceNotAutoCreate();
  return data && data->isDone();
}

bool AppRun::StartUpWindowOpen() {
  const UIManager* windows = UIManager::InstanceNotAutoCreate();
  // Also false while there is no UI manager, so a false result alone does not show that the window
  // has been opened and closed.
  return windows && windows->FindWindow("Panel_PreLoading_New") != nullptr;
}

bool AppRun::PumpUntil(const std::function<bool()>& pred, int maxFrames) {
  for (int i = 0; i < maxFrames; ++i) {
    if (pred()) return true;
    engine::Engine::StepFrame();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  // Counts a condition met by the last frame; with maxFrames 0 this is the only check.
  return pred();
}

std::vector<std::string> AppRun::Errors() const {
  std::lock_guard lock(mutex_);
  std::vector<std::string> out;
  for (const auto& [error, text] : lines_)
    if (error) out.push_back(text);
  return out;
}

int AppRun::CountLines(std::string_view substring) const {
  std::lock_guard lock(mutex_);
  int n = 0;
  for (const auto& line : lines_) n += line.second.find(substring) != std::string::npos ? 1 : 0;
  return n;
}

void AppRun::ClearLines() {
  std::lock_guard lock(mutex_);
  lines_.clear();
}

}  // namespace testing_support
