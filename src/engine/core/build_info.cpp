/*
 * Returns version text that a macro fixes at compile time.
 */
#include "engine/core/build_info.h"

namespace engine {

std::string_view BuildVersion() { return BRIMVALE_VERSION; }

}  // namespace engine
