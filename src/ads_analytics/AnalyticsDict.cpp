/*
 * Converts an analytics value to text, choosing the conversion by the type it holds.
 */
#include "ads_analytics/AnalyticsDict.h"

#include <charconv>

namespace {

// T stays float or double: 0.1f gives 0.1, where widening it first would give 0.10000000149011612.
template <typename T>
std::string ShortestText(T v) {
  char buf[64];
  auto [p, ec] = std::to_chars(buf, buf + sizeof buf, v);
  return ec == std::errc() ? std::string(buf, p) : std::string("0");
}

}  // namespace

std::string AnalyticsValueText(const AnalyticsValue& value) {
  return std::visit(
      [](const auto& v) -> std::string {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, std::string>) return v;
        else if constexpr (std::is_same_v<T, bool>) return v ? "true" : "false";
        else if constexpr (std::is_floating_point_v<T>) return ShortestText(v);
        else return std::to_string(v);
      },
      value);
}
