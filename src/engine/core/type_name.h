#pragma once

#include <string>
#include <typeinfo>

namespace engine {

// Demangled C++ name of a type ("engine::Transform").
std::string DemangledName(const std::type_info& type);
// Without namespaces or template arguments ("Transform"); what "[<name>]" objects and log lines use.
std::string ShortTypeName(const std::type_info& type);
// The same from a mangled name (std::type_index::name()).
std::string DemangledName(const char* mangled);
std::string ShortTypeName(const char* mangled);

}  // namespace engine
