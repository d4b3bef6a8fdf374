/*
 * Passes thread questions to the engine's own record, which Init fills only while it is empty, so
 * Init never replaces a recorded thread.
 */
#include "framework/STools.h"

#include "engine/core/log.h"
#include "engine/core/main_thread.h"

void STools::Init() {
  if (engine::IsMainThread()) return;
  if (!engine::HasMainThread()) {
    engine::SetMainThreadToCurrent();
    return;
  }
  LOG_ERROR("STools.Init called off the main thread; the main thread stays as recorded");
}

bool STools::IsMainThread() { return engine::IsMainThread(); }

void STools::Reset() { engine::ForgetMainThread(); }
