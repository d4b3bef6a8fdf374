#pragma once

#include <filesystem>
#include <string>

#include "engine/core/engine.h"
#include "engine/engine_modules.h"
#include "engine/io/roots.h"
#include "engine/render/render_target.h"
#include "framework/FrameworkModule.h"
#include "ui/UiModule.h"
#include "content/ContentModule.h"
#include "paint/PaintModule.h"

namespace bench_support {

// Starts the engine headless, as the app runs it, with a fresh private data folder of this name under the
// temporary folder (emptied first, so a run never reads the last run's saves) and a phone-sized screen.
inline void StartHeadlessEngine(const std::string& folderName) {
  const std::string dir = (std::filesystem::temp_directory_path() / folderName).string();
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  engine::Roots::SetPrivateData(dir);
  engine::RegisterEngineModules();
  RegisterFrameworkModule();
  RegisterContentModule();
  RegisterUiModule();
  RegisterPaintModule();
  engine::EngineOptions o;
  o.data_dir = dir;
  o.headless = true;
  engine::Engine::Init(o);
  engine::ScreenTarget::SetSize(1080, 1920);
}

}  // namespace bench_support
