#pragma once

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/destroy.h"
#include "engine/core/routine.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/render/color.h"
#include "framework/IClone.h"

namespace engine {
class Graphic;
class Image;
class RectTransform;
class ScrollRect;
class SpriteRenderer;
class Button;
}  // namespace engine

// Extension operations that screens and the paint engine call everywhere. Every operation that takes an
// element does nothing (or gives the stated neutral value) when the element is missing. Main thread.
class LVMETHODExt {
 public:
  // ---- scene nodes ----
  // None for a missing node; else its direct children in order, those the predicate accepts (all without one).
  static std::optional<std::vector<engine::Transform*>> GetChilds(
      const engine::Transform* node, const std::function<bool(engine::Transform*)>& predicate = nullptr);
  // Every descendant, depth-first, each child before its own children.
  static void GetAllChildRecurse(const engine::Transform* node, std::vector<engine::Transform*>* results);
  // Runs a routine to its end at once; a yielded routine runs to its end first. Waits do not wait.
  static void ExecuteToEnd(engine::Routine& routine);

  static void SetPositionX(engine::Transform* node, float value);
  static void SetPositionY(engine::Transform* node, float value);
  static void SetPositionZ(engine::Transform* node, float value);
  static void SetLocalPositionX(engine::Transform* node, float value);
  static void SetLocalPositionY(engine::Transform* node, float value);
  static void SetLocalPositionZ(engine::Transform* node, float value);
  static void SetAnchoredPositionX(engine::RectTransform* rect, float value);
  static void SetAnchoredPositionY(engine::RectTransform* rect, float value);

  // ---- UI ----
  static void SetAlpha(engine::Graphic* graphic, float alpha);          // clamped to 0..1
  static void SetAlpha(engine::SpriteRenderer* renderer, float alpha);  // not clamped
  static float GetAlpha(const engine::Graphic* graphic);                // 0 for none
  // Sets the sprite the atlas cache finds (SpTools), even none, and answers whether one was found.
  static bool SetSprite(engine::Image* image, const std::string& spriteName, const std::string& atlasName);
  // Hands the button to the click-interval guard, which makes it non-interactive for `interval` seconds.
  static void AddClickInterval(engine::Button* button, float interval);
  // Enables the scroll view exactly when its content is wider or taller than its viewport.
  static void CheckIfCanScroll(engine::ScrollRect* view);

  // ---- components ----
  template <class T>
  static T* GetOrAddComponent(const engine::Component* component) {
    if (!component || !component->sceneObject()) return nullptr;
    if (T* t = component->sceneObject()->GetComponent<T>()) return t;
    return component->sceneObject()->AddComponent<T>();
  }
  template <class T>
  static T* GetOrAddComponent(engine::SceneObject* obj) {
    if (!obj) return nullptr;
    if (T* t = obj->GetComponent<T>()) return t;
    return obj->AddComponent<T>();
  }
  template <class T>
  static void DestroyImmediateComponentIfExist(const engine::Component* component) {
    if (!component || !component->sceneObject()) return;
    if (T* t = component->sceneObject()->GetComponent<T>()) engine::DestroyImmediate(t);
  }

  // ---- colours ----
  // Each channel times 255, rounded down; saturated to 0..255 (NaN gives 0).
  static engine::Color32 ToColor32(const engine::Color& colour);
  static engine::Color ToColor(const engine::Color32& colour);

  // ---- texts (culture-invariant; none for a text that is not of the form, with a warning) ----
  // No text gives 0. Decimal integer, surrounding white space and a sign allowed.
  static std::optional<int> ToInt(std::optional<std::string_view> text);
  // No text gives 0. Decimal number with '.' as the separator (an exponent is allowed).
  static std::optional<float> ToFloat(std::optional<std::string_view> text);
  // The same readings without the warning, for callers whose texts may be blank on purpose.
  static std::optional<int> ParseIntQuiet(std::string_view text);
  static std::optional<float> ParseFloatQuiet(std::string_view text);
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
