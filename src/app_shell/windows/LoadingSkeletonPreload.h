#pragma once

#include <functional>
#include <string>

// The picture loading window's call into the skeleton animation loader: loads the picture's animated object (when it
// has one, under no parent) and then calls onDone exactly once.
namespace loading_skeleton {

void PreLoad(const std::string& picNameID, std::function<void()> onDone);

}  // namespace loading_skeleton
