#include "engine/core/engine.h"
#include "engine/core/world.h"
#include "engine/gui/gui.h"
#include "engine/render/render_stage.h"
#include "engine/render/render_target.h"

namespace engine {

void RegisterGuiModule() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  // Drawn only when the frame is rendered; the record of the pass is kept either way (headless tests read it).
  Engine::AddPhaseHandler(FramePhase::Gui, [] {
    Gui::RunPass(ScreenTarget::width(), ScreenTarget::height(),
                 RenderStage::enabled() ? &ScreenTarget::Get() : nullptr);
  });
  World::AddStaticReset([] { Gui::Reset(); });
}

}  // namespace engine
