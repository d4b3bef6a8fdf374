#pragma once

#include <string>
#include <string_view>

// Names that reach storage from outside input (picture ids, story names, image names, archive entry names, video
// names) become one path segment or one URL segment. A name is refused when it is empty, holds a path separator
// ("/" or "\"), holds "..", holds a control character, or begins with a dot; callers then log and treat the file as
// absent, so a downloaded name can never reach outside its folder or name a hidden file.
namespace StorageName {

bool IsValid(std::string_view name);

// The name as a log shows it: control characters as "\xNN".
std::string Printable(std::string_view name);

// IsValid, and logs one warning naming the operation when the name is refused.
bool Check(std::string_view name, std::string_view operation);

}  // namespace StorageName
