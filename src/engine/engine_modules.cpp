#include "engine/engine_modules.h"

#include "engine/audio/audio_system.h"
#include "engine/audio/audio_types.h"
#include "engine/canvas/canvas_system.h"
#include "engine/render/camera.h"
#include "engine/canvas/canvas_types.h"
#include "engine/canvas/event_system.h"
#include "engine/core/engine.h"
#include "engine/core/main_thread.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/fx/particle_system.h"
#include "engine/gui/gui.h"
#include "engine/input/input.h"
#include "engine/io/io_module.h"
#include "engine/io/preferences.h"
#include "engine/net/web_request.h"
#include "engine/physics/physics.h"
#include "engine/render/render_stage.h"
#include "engine/render/render_target.h"
#include "engine/render/render_types.h"
#include "engine/render/texture.h"
#include "engine/tween/tween.h"

namespace engine {

void RegisterEngineModules() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  CanvasSystem::RegisterPrograms();
  net::RegisterNetModule();
  Engine::AddPhaseHandler(FramePhase::Input, [] {
    Input::instance().begin_frame(Time::Real());
    Gui::TakeFingers(Input::instance(), ScreenTarget::height());
    EventSystem::current().set_screen_width(ScreenTarget::width());
    EventSystem::current().process(Input::instance(), Time::Unscaled());
  });
  Engine::AddPhaseHandler(FramePhase::Tweens, [] {
    TweenManager::instance().step(static_cast<float>(Time::Delta()), static_cast<float>(Time::UnscaledDelta()));
  });
  Engine::AddPhaseHandler(FramePhase::Audio, [] {
    AudioSystem::instance().step(static_cast<float>(Time::UnscaledDelta()), Engine::IsAppPaused());
  });
  // The canvas pass runs before the render stage (layout and draw lists, which the next frame's raycasts use too);
  // the stage draws the canvases after the cameras.
  Engine::AddPhaseHandler(FramePhase::Render,
                          [] { CanvasSystem::update(ScreenTarget::width(), ScreenTarget::height()); });
  Engine::AddPhaseHandler(FramePhase::AfterDestroy, [] { RunPendingTextureDestroys(); });
  RegisterRenderModule();
  RegisterGuiModule();
  RegisterPhysicsModule();
  RenderStage::AddOverlayPass([] { CanvasSystem::render(ScreenTarget::Get()); });
  Camera::AddWorldPass([](Camera& camera) { CanvasSystem::render_world(camera); });
  Camera::AddWorldPass([](Camera& camera) { CanvasSystem::render_camera_targets(camera); });
  RegisterIoModule();
  Preferences::SetMainThreadTest([] { return IsMainThread(); });
  // A store that cannot be written is logged by the write; the values stay in memory for the next save.
  Engine::AddPauseHandler([](bool paused) {
    if (paused) static_cast<void>(Preferences::Save());
  });
  Engine::AddQuitHandler([] { static_cast<void>(Preferences::Save()); });
  World::AddStaticReset([] {
    TweenManager::instance().reset();
    Input::instance().reset();
    EventSystem::current().reset();
  });
  RegisterIoModule();
  RegisterCanvasTypes();
  RegisterFxTypes();  // after the canvas: the particles' sprites are images
  RegisterRenderTypes();
}

}  // namespace engine
