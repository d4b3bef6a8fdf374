#pragma once

#include <string>

// Addresses and picture names that arrive with the remote configuration are checked where they are used: only a
// non-empty http(s) address reaches the link opener, and only a plain storage name is loaded as an icon. Anything
// else is logged and dropped.
namespace PromotionLinks {

[[nodiscard]] bool IsWebAddress(const std::string& url);
// Opens a web address with the platform's link opener; false (with a log line naming `what`) for anything else.
bool OpenWebAddress(const std::string& url, const char* what);
// Whether a remote picture name may be loaded (logs a refused name).
[[nodiscard]] bool IsLoadableIconName(const std::string& name, const char* what);

}  // namespace PromotionLinks
