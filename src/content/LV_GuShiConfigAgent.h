#pragma once

#include "content/LV_ConfigAgent.h"

// The story books. Its load is done at once and assembles no book yet.
class LV_GuShiConfigAgent : public LV_ConfigAgent {
 public:

  void Load() override { m_IsDone = true; }
};
