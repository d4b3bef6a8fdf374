/*
 * Drives two sets of JSON conversions from one trait: Floats gives a type its accepted list
 * lengths and the address of its i-th component. Both readers first check the parsed list with
 * ShapeOk, then fill a local value that starts from Default, and assign it last, so a rejected
 * list leaves the target unchanged. Both writers emit the maximum number of components.
 */
#pragma once

// Vectors, colours and rectangles as JSON lists ([x, y, z], [r, g, b, a], [x, y, width, height]), for both the
// record layer (JsonValue) and nlohmann's own conversions (component fields of templates). A colour may omit
// alpha ([r, g, b] is opaque).

#include <array>
#include <string>

#include "engine/core/vector.h"
#include "engine/io/codec/json.h"
#include "engine/render/color.h"
#include "engine/render/rect.h"

namespace engine {
namespace json_math_detail {

// Left undefined on purpose of selection: Floats<T>::min is valid only for the specialisations
// below, and the requires clauses further down use that to stay out of overload resolution for
// other types. A new type joins by adding a specialisation.
template <class T>
struct Floats;
template <>
struct Floats<Vector2> {
  static constexpr std::size_t min = 2, max = 2;
  static float* At(Vector2& v, std::size_t i) { return &(&v.x)[i]; }
  static const float* At(const Vector2& v, std::size_t i) { return &(&v.x)[i]; }
};
template <>
struct Floats<Vector3> {
  static constexpr std::size_t min = 3, max = 3;
  // The index is not checked: anything from 2 up gives z, so callers must stay below max.
  static float* At(Vector3& v, std::size_t i) { return i == 0 ? &v.x : i == 1 ? &v.y : &v.z; }
  static const float* At(const Vector3& v, std::size_t i) { return i == 0 ? &v.x : i == 1 ? &v.y : &v.z; }
};
template <>
struct Floats<Vector4> {
  static constexpr std::size_t min = 4, max = 4;
  static float* At(Vector4& v, std::size_t i) { return i == 0 ? &v.x : i == 1 ? &v.y : i == 2 ? &v.z : &v.w; }
  static const float* At(const Vector4& v, std::size_t i) {
    return i == 0 ? &v.x : i == 1 ? &v.y : i == 2 ? &v.z : &v.w;
  }
};
template <>
struct Floats<Color> {
  // The one type whose bounds differ; with three numbers the readers never reach index 3, and
  // alpha keeps its default.
  static constexpr std::size_t min = 3, max = 4;
  static float* At(Color& c, std::size_t i) { return i == 0 ? &c.r : i == 1 ? &c.g : i == 2 ? &c.b : &c.a; }
  static const float* At(const Color& c, std::size_t i) { return i == 0 ? &c.r : i == 1 ? &c.g : i == 2 ? &c.b : &c.a; }
};
template <>
struct Floats<Rect> {
  static constexpr std::size_t min = 4, max = 4;
  static float* At(Rect& r, std::size_t i) { return i == 0 ? &r.x : i == 1 ? &r.y : i == 2 ? &r.width : &r.height; }
  static const float* At(const Rect& r, std::size_t i) {
    return i == 0 ? &r.x : i == 1 ? &r.y : i == 2 ? &r.width : &r.height;
  }
};

// Takes any nlohmann JSON type, so both readers can share it. Integers count as numbers, so [1, 0,
// 0] is a valid colour, while null is refused because it is not an array.
template <class T>
bool ShapeOk(const auto& j) {
  if (!j.is_array() || j.size() < Floats<T>::min || j.size() > Floats<T>::max) return false;
  for (const auto& e : j) {
    if (!e.is_number()) return false;
  }
  return true;
}

template <class T>
T Default() {
  // [1, 0, 0] therefore reads as 1, 0, 0, 1. The other types need every component, so their
  // starting value is fully overwritten.
  if constexpr (std::is_same_v<T, Color>) {
    return Color(0, 0, 0, 1);
  } else {
    return T{};
  }
}

}  // namespace json_math_detail

template <class T>
requires requires { json_math_detail::Floats<T>::min; }
struct JsonValue<T> {
  static constexpr JsonKind kind = JsonKind::Custom;
  static void Write(JsonWriter& w, const T& v) {
    w.BeginArray();
    // Runs to max, so a colour read from three numbers is written back with four.
    for (std::size_t i = 0; i < json_math_detail::Floats<T>::max; ++i) w.Float(*json_math_detail::Floats<T>::At(v, i));
    w.EndArray();
  }
  // Unlike the record layer's lists and maps, null is an error here and does not reset the value.
  static void Read(const Json& j, T& out, JsonReadContext& ctx) {
    if (!json_math_detail::ShapeOk<T>(j)) {
      ctx.Fail("expected a list of " + std::to_string(json_math_detail::Floats<T>::max) + " numbers");
    }
    T v = json_math_detail::Default<T>();
    // Bounded by the list's own size, not max, since a colour may have only three entries; ShapeOk
    // has already ruled out a longer list.
    for (std::size_t i = 0; i < j.size(); ++i) *json_math_detail::Floats<T>::At(v, i) = j[i].template get<float>();
    out = v;
  }
};

// nlohmann's conversions (found by argument-dependent lookup for these engine types).
template <class BasicJson, class T>
requires requires { json_math_detail::Floats<T>::min; }
void to_json(BasicJson& j, const T& v) {
  // Starting from a new array drops whatever j held, to which push_back would otherwise append.
  j = BasicJson::array();
  for (std::size_t i = 0; i < json_math_detail::Floats<T>::max; ++i)
    j.push_back(*json_math_detail::Floats<T>::At(v, i));
}

template <class BasicJson, class T>
requires requires { json_math_detail::Floats<T>::min; }
// There is no read context here, so a bad shape throws nlohmann's own type_error, without the JSON
// path a JsonError carries. Code that calls this conversion directly has to catch nlohmann's
// exception type.
void from_json(const BasicJson& j, T& v) {
  if (!json_math_detail::ShapeOk<T>(j)) {
    throw nlohmann::detail::type_error::create(302, "expected a list of numbers", &j);
  }
  T out = json_math_detail::Default<T>();
  for (std::size_t i = 0; i < j.size(); ++i) *json_math_detail::Floats<T>::At(out, i) = j[i].template get<float>();
  v = out;
}

}  // namespace engine
