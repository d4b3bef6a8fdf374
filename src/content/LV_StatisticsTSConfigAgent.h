#pragma once

#include "content/LV_ConfigAgent.h"

// The analytics sent-steps store. Its load is done at once and reads nothing yet.
class LV_StatisticsTSConfigAgent : public LV_ConfigAgent {
 public:
  void Init() {}
  void Load() override { m_IsDone = true; }
};
