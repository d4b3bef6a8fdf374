/*
 * Keeps one process-wide table of layer names, seeded with the built-in ones, and scans it to turn
 * names into layer numbers and bit masks.
 */
#include "engine/physics/layers.h"

#include <array>

#include "engine/core/log.h"

namespace engine {
namespace {

std::array<std::string, Layers::kCount> BuiltIn() {
  std::array<std::string, Layers::kCount> names;
  names[0] = "Default";
  names[1] = "TransparentFX";
  names[2] = "Ignore Raycast";
  names[4] = "Water";
  names[5] = "UI";
  return names;
}

std::array<std::string, Layers::kCount>& Names() {
  static std::array<std::string, Layers::kCount> names = BuiltIn();
  return names;
}

}  // namespace

int Layers::NameToLayer(std::string_view name) {
  // Unnamed layers hold empty strings, so without this check an empty name would match the first
  // of them.
  if (name.empty()) return -1;
  const auto& names = Names();
  for (int i = 0; i < kCount; ++i)
    if (names[static_cast<std::size_t>(i)] == name) return i;
  return -1;
}

const std::string& Layers::LayerToName(int layer) {
  static const std::string none;
  return layer >= 0 && layer < kCount ? Names()[static_cast<std::size_t>(layer)] : none;
}

bool Layers::SetLayerName(int layer, std::string name) {
  // Checking a fresh built-in table instead of the current names lets a user layer be renamed
  // while the built-in ones stay fixed.
  if (layer < 0 || layer >= kCount || !BuiltIn()[static_cast<std::size_t>(layer)].empty()) {
    LOG_ERROR("layer " + std::to_string(layer) + " cannot be named '" + name + "'");
    return false;
  }
  Names()[static_cast<std::size_t>(layer)] = std::move(name);
  return true;
}

int Layers::GetMask(std::initializer_list<std::string_view> names) {
  int mask = 0;
  for (std::string_view n : names) {
    const int layer = NameToLayer(n);
    // For example, "Default" and "Water" give 1 | 16 = 17.
    if (layer >= 0) mask |= 1 << layer;
  }
  return mask;
}

void Layers::Reset() { Names() = BuiltIn(); }

}  // namespace engine
