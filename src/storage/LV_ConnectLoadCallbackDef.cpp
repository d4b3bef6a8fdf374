/*
 * Storage for the delegates that LV_ConnectLoadPull::OnFinish raises and LV_ConnectCDNImp follows.
 */
#include "storage/LV_ConnectLoadCallbackDef.h"

engine::Delegate<const NetLoadSuccessArgs&> LV_ConnectLoadCallbackDef::onNetLoadSuccess;
engine::Delegate<const NetLoadFailedArgs&> LV_ConnectLoadCallbackDef::onNetLoadFailed;
