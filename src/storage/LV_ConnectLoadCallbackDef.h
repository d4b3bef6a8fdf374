#pragma once

#include <string>

#include "engine/core/delegate.h"

struct NetLoadSuccessArgs {
  float loadTime = 0;  // real seconds
  int loadByteCount = 0;
  std::string url;  // full address
  int cdnIndex = 0;
};

struct NetLoadFailedArgs {
  enum class Type { LoadFailed = 0, Timeout = 1, Abort = 2 };
  std::string url;  // full address
  int cdnIndex = 0;
  Type type = Type::LoadFailed;
};

// The download events every finished download raises once.
struct LV_ConnectLoadCallbackDef {
  static engine::Delegate<const NetLoadSuccessArgs&> onNetLoadSuccess;
  static engine::Delegate<const NetLoadFailedArgs&> onNetLoadFailed;
};
