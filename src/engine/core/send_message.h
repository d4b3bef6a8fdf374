#pragma once

#include <string_view>

namespace engine {

class SceneObject;

// Calls the handlers registered under `method` (TypeRegistry ... .Message(name, &T::method)) on the object's
// components, in component order, with `text`. With none, warns "no receiver for message '<method>' on '<name>'".
// A handler that throws is logged (Exception) and the others still run. Returns how many handlers ran.
// Main thread.
int SendMessageByName(SceneObject* object, std::string_view method, std::string_view text = {});

}  // namespace engine
