#pragma once

#include <string>

#include "framework/SceneSingleton.h"

// A placeholder for cross-promotion icons: nothing creates it and it does nothing yet.
class PromotionMgr : public SceneSingleton<PromotionMgr> {
 public:
  void GetPromotionIcon(const std::string& /*picName*/) {}

 protected:
  void OnInit() override {}
};
