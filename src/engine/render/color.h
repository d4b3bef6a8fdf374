#pragma once

#include <cmath>
#include <cstdint>

namespace engine {

// An 8-bit straight-alpha colour, bytes in the order R, G, B, A.
struct Color32 {
  std::uint8_t r = 0, g = 0, b = 0, a = 0;

  constexpr Color32() = default;
  constexpr Color32(std::uint8_t r_, std::uint8_t g_, std::uint8_t b_, std::uint8_t a_) : r(r_), g(g_), b(b_), a(a_) {}
  friend constexpr bool operator==(Color32, Color32) = default;
};

// A float straight-alpha colour in gamma space. 8-bit c reads as c/255 and writes as floor(clamp01(v)*255 + 0.5).
struct Color {
  float r = 0, g = 0, b = 0, a = 0;

  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
  friend constexpr bool operator==(const Color&, const Color&) = default;

  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }

  static constexpr Color From32(Color32 c) { return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f}; }
  Color32 To32() const { return {ToByte(r), ToByte(g), ToByte(b), ToByte(a)}; }

  // floor(clamp01(v) * 255 + 0.5); the value is non-negative there, so truncation is the floor.
  static std::uint8_t ToByte(float v) {
    v = v > 0.0f ? (v < 1.0f ? v : 1.0f) : 0.0f;  // NaN -> 0
    return static_cast<std::uint8_t>(static_cast<int>(v * 255.0f + 0.5f));
  }

  constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
  constexpr Color operator*(float k) const { return {r * k, g * k, b * k, a * k}; }
  constexpr Color operator+(const Color& o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
  constexpr Color operator-(const Color& o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
};

constexpr Color Lerp(const Color& a, const Color& b, float t) { return a + (b - a) * t; }

}  // namespace engine
