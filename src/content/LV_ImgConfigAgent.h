#pragma once

#include "content/LV_ConfigAgent.h"

// The picture catalogue. Its load is done at once and builds no tabs yet.
class LV_ImgConfigAgent : public LV_ConfigAgent {
 public:
  void Init() {}
  void Load() override { m_IsDone = true; }
  // The catalogue's pictures of the document in use, with or without the event pictures.
  int GetTotalPicCount(bool includeEventPic) const;
};
