#pragma once

#include "content/LV_ConfigAgent.h"

// The story asset archives. Its load is done at once and installs nothing yet.
class LV_GushiAssetAgent : public LV_ConfigAgent {
 public:

  void Load() override { m_IsDone = true; }
};
