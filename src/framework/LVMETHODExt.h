#pragma once

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "engine/render/color.h"
#include "framework/IClone.h"

// Extension operations that screens and the paint engine call everywhere. Every operation that takes an
// element does nothing (or gives the stated neutral value) when the element is missing. Main thread.
class LVMETHODExt {
 public:
  // ---- colours ----
  // Each channel times 255, rounded down; saturated to 0..255 (NaN gives 0).
  static engine::Color32 ToColor32(const engine::Color& colour);
  static engine::Color ToColor(const engine::Color32& colour);

  // ---- texts (culture-invariant; none for a text that is not of the form, with a warning) ----
  // No text gives 0. Decimal integer, surrounding white space and a sign allowed.
  static std::optional<int> ToInt(std::optional<std::string_view> text);
  // No text gives 0. Decimal number with '.' as the separator (an exponent is allowed).
  static std::optional<float> ToFloat(std::optional<std::string_view> text);
  // "0" false, "1" true, no text false, "true"/"false" in any case with white space around.
  static std::optional<bool> ToBool(std::optional<std::string_view> text);

  // ---- lists ----
  // A new list with a clone of every item that is not null, in order; none for no list.
  template <class T>
  static std::optional<std::vector<std::shared_ptr<T>>> CloneAll(const std::vector<std::shared_ptr<T>>* list) {
    if (!list) return std::nullopt;
    std::vector<std::shared_ptr<T>> out;
    out.reserve(list->size());
    for (const auto& item : *list) {
      if (item) out.push_back(item->Clone());
    }
    return out;
  }

  // Writes the items of `from` over `into`, index by index, over the shorter length.
  template <class T>
  static void CopyFrom(std::span<T> into, std::span<const T> from) {
    const std::size_t n = std::min(into.size(), from.size());
    std::copy_n(from.begin(), n, into.begin());
  }
  template <class T>
  static void CopyFrom(std::vector<T>* into, const std::vector<T>* from) {
    if (!into || !from) return;
    CopyFrom(std::span<T>(*into), std::span<const T>(*from));
  }

  // Appends the items for which match is true (all when match is empty), in order.
  template <class T>
  static void FindAllNonAlloc(const std::vector<T>* list, const std::function<bool(const T&)>& match,
                              std::vector<T>* result) {
    if (!list || !result) return;
    for (const T& item : *list) {
      if (!match || match(item)) result->push_back(item);
    }
  }

  // Sorts in place with a comparison answering a float: positive = after, negative = before, zero or NaN =
  // equal. Without a comparison, the items' own order (operator<).
  template <class T>
  static void fSort(std::vector<T>* list, const std::function<float(const T&, const T&)>& comparison) {
    if (!list) return;
    if (!comparison) {
      if constexpr (requires(const T& a, const T& b) { a < b; }) std::stable_sort(list->begin(), list->end());
      return;
    }
    // "x before y" is asked as "y after x", so a comparison that only ever answers positive still moves the
    // first of two items behind the second.
    std::stable_sort(list->begin(), list->end(), [&](const T& x, const T& y) { return comparison(y, x) > 0.0f; });
  }
};
