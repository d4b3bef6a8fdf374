#include "engine/engine_modules.h"

#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"
#include "engine/core/main_thread.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/io/preferences.h"
#include "engine/render/render_stage.h"
#include "engine/render/texture.h"
#include "engine/tween/tween.h"

namespace engine {

void RegisterEngineModules() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  Engine::AddPhaseHandler(FramePhase::Tweens, [] {
    TweenManager::instance().step(static_cast<float>(Time::Delta()), static_cast<float>(Time::UnscaledDelta()));
  });
  Engine::AddPhaseHandler(FramePhase::Audio, [] {
    AudioSystem::instance().step(static_cast<float>(Time::UnscaledDelta()), Engine::IsAppPaused());
  });
  Engine::AddPhaseHandler(FramePhase::AfterDestroy, [] { RunPendingTextureDestroys(); });
  RegisterRenderModule();
  Preferences::SetMainThreadTest([] { return IsMainThread(); });
  Engine::AddPauseHandler([](bool paused) {
    if (paused) Preferences::Save();
  });
  Engine::AddQuitHandler([] { Preferences::Save(); });
  World::AddStaticReset([] { TweenManager::instance().reset(); });
}

}  // namespace engine
