/*
 * Keeps a registry of existing bodies in construction order, which the physics step copies and
 * walks to move them.
 */
#include "engine/physics/rigidbody.h"

#include <algorithm>

namespace engine {
namespace {

std::vector<Rigidbody*>& Registry() {
  static std::vector<Rigidbody*> all;
  return all;
}

}  // namespace

Rigidbody::Rigidbody() { Registry().push_back(this); }
Rigidbody::~Rigidbody() { std::erase(Registry(), this); }
const std::vector<Rigidbody*>& Rigidbody::All() { return Registry(); }

}  // namespace engine
