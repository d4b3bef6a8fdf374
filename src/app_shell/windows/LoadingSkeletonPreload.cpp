/*
 * Forwards a picture's animation preload to the loader and keeps the loading flow moving when
 * there is none.
 */
#include "app_shell/windows/LoadingSkeletonPreload.h"

#include <utility>

#include "app_shell/SkeletonAnimLoadMgr.h"
#include "engine/core/log.h"

namespace loading_skeleton {

void PreLoad(const std::string& picNameID, std::function<void()> onDone) {
  SkeletonAnimLoadMgr* loader = SkeletonAnimLoadMgr::Instance();
  if (!loader) {
    LOG_WARNING("loading_skeleton: no skeleton animation loader; '" + picNameID + "' goes on without its animation");
    // Called at once, before PreLoad returns, so the caller must be ready for it by then.
    if (onDone) onDone();
    return;
  }
  loader->PreLoad(picNameID, nullptr, std::move(onDone));
}

}  // namespace loading_skeleton
