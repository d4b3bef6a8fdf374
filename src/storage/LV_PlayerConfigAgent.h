#pragma once

#include "content/LV_ConfigAgent.h"

// The player save. Its load is done at once and reads no save yet.
class LV_PlayerConfigAgent : public LV_ConfigAgent {
 public:
  void Init() {}
  void Load() override { m_IsDone = true; }
};
