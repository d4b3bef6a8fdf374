#pragma once

#include <string_view>

namespace engine {

// The version of this build, as the executable's --version prints it.
std::string_view BuildVersion();

}  // namespace engine
