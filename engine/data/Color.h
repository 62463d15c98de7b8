/*
 * A value type of four floats whose arithmetic works component by component, alpha included, and
 * does not clamp. Limits apply only at the edges: Lerp bounds its factor and ToRGBA8 its output.
 */
#pragma once
// Linear RGBA colour, components in [0, 1] (not clamped: HDR values are allowed).
#include <cstdint>
#include <optional>
#include <string_view>

struct Color {
  float r = 0.0f;
  float g = 0.0f;
  float b = 0.0f;
  float a = 1.0f;

  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}

  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
  static constexpr Color Red() { return {1, 0, 0, 1}; }
  static constexpr Color Green() { return {0, 1, 0, 1}; }
  static constexpr Color Blue() { return {0, 0, 1, 1}; }
  static constexpr Color Yellow() { return {1, 0.92f, 0.016f, 1}; }

  // "#RRGGBB" or "#RRGGBBAA"; none when malformed.
  static std::optional<Color> FromHex(std::string_view hex);
  static Color Lerp(Color x, Color y, float t);
  // Red takes the top byte and alpha the lowest: Red() packs to 0xFF0000FF.
  uint32_t ToRGBA8() const;

  // Alpha is scaled too: White() * 0.5f has alpha 0.5.
  constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
  constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
  constexpr Color operator+(Color o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
  // Exact float comparison: values reached by different arithmetic may compare unequal.
  constexpr bool operator==(const Color&) const = default;
};
