/*
 * Turns the consent signal into a flag that stays set.
 */
#include "app_shell/GDPRController.h"

#include "framework/hubs/LorviResponse.h"

void GDPRController::OnInit() {
  m_checkShow = LorviResponse::OnCheckShowGDPRWindow.Connect([this] { OnNeedShowGDPRWindow(); });
}
