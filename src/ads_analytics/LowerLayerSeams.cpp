/*
 * Forwards to one install or register call per service and keeps no state of its own, so the
 * effect of a repeated call depends on those functions.
 */
#include "ads_analytics/LowerLayerSeams.h"

#include "ads_analytics/ContentAnalyticsSources.h"
#include "ads_analytics/ExtraConfigManager.h"
#include "ads_analytics/HostServicesInstall.h"
#include "ads_analytics/PaintAdGateInstall.h"
#include "ads_analytics/StatisticsRequestListener.h"

void ConnectServicesToLowerLayers() {
  StatisticsRequestListener::Register();
  InstallPaintAdGate();
  ExtraConfigManager::InstallAsCurrent();
  InstallHostServices();
  RegisterPlayerSaveAnalyticsSources();
  RegisterServerConfigAnalyticsSources();
}
