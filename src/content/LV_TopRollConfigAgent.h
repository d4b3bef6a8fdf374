#pragma once

#include "content/LV_ConfigAgent.h"

// The gallery's cover pictures. Its load is done at once and holds no covers yet.
class LV_TopRollConfigAgent : public LV_ConfigAgent {
 public:

  void Load() override { m_IsDone = true; }
};
