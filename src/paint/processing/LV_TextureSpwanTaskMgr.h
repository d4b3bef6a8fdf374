#pragma once

#include "paint/processing/LV_ATaskMgr.h"

// Texture creation from image bytes (LV_ImgSpawnTask).
class LV_TextureSpwanTaskMgr final : public LV_TaskMgrKind<LV_TextureSpwanTaskMgr> {
 public:
  LV_TextureSpwanTaskMgr() : LV_TaskMgrKind("LV_TextureSpwanTaskMgr") {}
};
