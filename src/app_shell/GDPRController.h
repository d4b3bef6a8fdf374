#pragma once

#include "engine/core/scoped_connection.h"
#include "framework/LVSingleton.h"

// Remembers, for this run only, that the ad network reported a consent question for this player; the gallery
// opens the consent window from that flag. The answer itself lives in the player save (DataHelper's GDPR status).
class GDPRController : public LVSingleton<GDPRController> {
 public:
  bool NeedShowGDPR() const { return isNeedShowGDPRWindow; }
  void OnNeedShowGDPRWindow() { isNeedShowGDPRWindow = true; }

 protected:
  void OnInit() override;

 private:
  bool isNeedShowGDPRWindow = false;
  engine::ScopedConnection m_checkShow;
};
