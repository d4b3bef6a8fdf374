#pragma once

#include "content/LV_ConfigAgent.h"

// Push planning. Its load is done at once and plans nothing yet.
class LV_TuisongConfigAgent : public LV_ConfigAgent {
 public:

  void Load() override { m_IsDone = true; }
};
