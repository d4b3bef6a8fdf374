/*
 * Defines a manager class that adds only its name to LV_TaskMgrKind.
 */
#pragma once

#include "paint/processing/LV_ATaskMgr.h"

// Picture processing (LV_DrawImgHandleTask).
class LV_DrawTaskMgr final : public LV_TaskMgrKind<LV_DrawTaskMgr> {
 public:
  LV_DrawTaskMgr() : LV_TaskMgrKind("LV_DrawTaskMgr") {}
};
