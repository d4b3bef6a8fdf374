#pragma once

#include "framework/LVSingleton.h"

// The consent controller: whether the consent window must be shown.
class GDPRController : public LVSingleton<GDPRController> {
 protected:
  void OnInit() override;
};
