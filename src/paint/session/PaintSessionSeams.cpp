#include "paint/session/PaintSessionSeams.h"

#include "content/agents/LV_PlayerConfigAgent.h"
#include "content/configuration/ServerConfigHelper.h"
#include "paint/model/IPaintRuntimeData.h"
#include "paint/session/LV_DrawListener.h"
#include "paint/session/LV_DrawMgr.h"
#include "content/catalogue/DataSaver.h"

void ConnectPaintSessionSeams() {
  DataSaver::checkPaintSave = [] {
    if (LV_DrawMgr* paint = LV_DrawMgr::InstanceNotAutoCreate()) paint->CheckSave();
  };
  LV_PlayerConfigAgent::paintProgressOf = [](const IPaintRuntimeData* data) {
    return data ? data->CalculateTotalPaintProgress() : 0.f;
  };
  ServerConfigHelper::Sources::Get().paintSecondsSinceStart = &LV_DrawListener::CurrentPaintSeconds;
}
