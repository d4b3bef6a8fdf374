#pragma once

#include "paint/processing/LV_ATaskMgr.h"

// Packing the room analysis of a picture (LV_BlockConfigZipTask).
class LV_ZipTaskMgr final : public LV_TaskMgrKind<LV_ZipTaskMgr> {
 public:
  LV_ZipTaskMgr() : LV_TaskMgrKind("LV_ZipTaskMgr") {}
};
