#include "storage/LV_ConnectLoadCallbackDef.h"

NetLoadEvent<NetLoadSuccessArgs> LV_ConnectLoadCallbackDef::onNetLoadSuccess;
NetLoadEvent<NetLoadFailedArgs> LV_ConnectLoadCallbackDef::onNetLoadFailed;
