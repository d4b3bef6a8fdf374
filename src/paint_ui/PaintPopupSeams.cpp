/*
 * Points the player config agent's bonus tip hook at Panel_BonusTip::Open.
 */
#include "paint_ui/PaintPopupSeams.h"

#include "content/agents/LV_PlayerConfigAgent.h"
#include "paint_ui/windows/Panel_BonusTip.h"

void ConnectPaintPopupSeams() { LV_PlayerConfigAgent::openBonusTip = &Panel_BonusTip::Open; }
