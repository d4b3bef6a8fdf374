#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

// Why an encoded image may not be decoded: it declares more pixels than the budget. Read from the header alone, so
// a small file that declares a huge picture costs nothing. None when the image fits, and also when its header cannot
// be read (the decode then reports what is wrong with it).
[[nodiscard]] std::optional<std::string> PixelBudgetProblem(std::span<const std::uint8_t> encoded, std::int64_t budget);
