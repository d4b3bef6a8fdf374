/*
 * Holds the one settings object, which Reset overwrites in place.
 */
#include "engine/render/render_settings.h"

namespace engine {
namespace {
RenderSettings g_settings;
}

RenderSettings& RenderSettings::Get() { return g_settings; }
void RenderSettings::Reset() { g_settings = RenderSettings{}; }

}  // namespace engine
