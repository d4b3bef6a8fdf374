#pragma once

#include <string_view>

// Whether the window of a class is shown now: the one question the driver's window waits ask.
[[nodiscard]] bool IsUiWindowShown(std::string_view windowClass);
