#include "app_shell/windows/LoadingSkeletonPreload.h"

#include "engine/core/log.h"

namespace loading_skeleton {

void PreLoad(const std::string& picNameID, std::function<void()> onDone) {
  engine::WriteLog(engine::LogType::Log, "loading_skeleton::PreLoad (least form): no skeleton animation loader yet; '" +
                                             picNameID + "' goes on without its animated object");
  if (onDone) onDone();
}

}  // namespace loading_skeleton
