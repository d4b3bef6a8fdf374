#pragma once

#include <functional>
#include <string>

// The picture loading window's call into the skeleton animation loader: loads the picture's animated object (when it
// has one) and then calls onDone. Until the loader is part of the app it is a least form that logs one line and
// calls onDone at once (no built-in picture is animated).
namespace loading_skeleton {

void PreLoad(const std::string& picNameID, std::function<void()> onDone);

}  // namespace loading_skeleton
