#pragma once

#include "content/LV_ConfigAgent.h"

// The new-user pictures. Its load is done at once and chooses no group yet.
class LV_XinYongHuImgAgent : public LV_ConfigAgent {
 public:

  void Load() override { m_IsDone = true; }
};
