/*
 * Turns the compiler's mangled type names into readable ones through the C++ ABI's demangler,
 * falling back to the mangled text when that fails.
 */
#include "engine/core/type_name.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace engine {

std::string DemangledName(const char* mangled) {
  int status = 0;
  // The demangler allocates its result with malloc, so the pointer must be released with free, not
  // delete.
  std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
  return status == 0 && name ? std::string(name.get()) : std::string(mangled);
}

std::string DemangledName(const std::type_info& type) { return DemangledName(type.name()); }
std::string ShortTypeName(const std::type_info& type) { return ShortTypeName(type.name()); }

std::string ShortTypeName(const char* mangled) {
  std::string full = DemangledName(mangled);
  // Drop template arguments, then everything up to the last "::" outside them.
  if (auto lt = full.find('<'); lt != std::string::npos) full.erase(lt);
  // "engine::Handle<engine::Scene>" was cut to "engine::Handle" above and becomes "Handle" here.
  // Searching before that cut would find the "::" inside the argument.
  if (auto colon = full.rfind("::"); colon != std::string::npos) full.erase(0, colon + 2);
  return full;
}

}  // namespace engine
