#include "storage/Remote_FaceBookActivityInfo.h"

std::optional<Remote_FaceBookActivityInfo> Remote_FaceBookActivityInfo::FromJson(std::string_view text) {
  if (text.empty()) return std::nullopt;
  return engine::FromJson<Remote_FaceBookActivityInfo>(text);  // throws with the JSON path when it is not one
}
