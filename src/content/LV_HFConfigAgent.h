#pragma once

#include "content/LV_ConfigAgent.h"

// The gallery's banners; this version shows none, so its load is done at once.
class LV_HFConfigAgent : public LV_ConfigAgent {
 public:

  void Load() override { m_IsDone = true; }
};
