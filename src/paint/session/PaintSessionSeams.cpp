#include "paint/session/PaintSessionSeams.h"

#include "content/agents/LV_PlayerConfigAgent.h"
#include "content/configuration/ServerConfigHelper.h"
#include "paint/model/IPaintRuntimeData.h"
#include "paint/session/LV_DrawListener.h"
#include "paint/session/LV_DrawMgr.h"
#include "content/catalogue/DataSaver.h"

void ConnectPaintSessionSeams() {
  DataSaver::checkPaintSave = [] {
    // A failed save is logged by the paint manager and stays due for its next save point.
    if (LV_DrawMgr* paint = LV_DrawMgr::InstanceNotAutoCreate()) (void)paint->CheckSave();
  };
  LV_PlayerConfigAgent::paintProgressOf = [](const IPaintRuntimeData* data) {
    return data ? data->CalculateTotalPaintProgress() : 0.f;
  };
  ServerConfigHelper::Sources::Get().paintSecondsSinceStart = &LV_DrawListener::CurrentPaintSeconds;
}
