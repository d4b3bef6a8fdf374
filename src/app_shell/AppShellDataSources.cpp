/*
 * Fills hooks owned by other modules, so those need not depend on the facade or the scheduler. The
 * lambdas ask the facade at each call and so follow its current state.
 */
#include "app_shell/AppShellDataSources.h"

#include "ads_analytics/AnalyticsEnvironment.h"
#include "app_shell/JudgementClass.h"
#include "app_shell/PushManager.h"
#include "content/catalogue/DataHelper.h"

void ConnectAppShellDataSources() {
  auto& judge = JudgementClass::Sources::Get();
  judge.isEventDefaultUseFacebook = [] { return DataHelper::IsEventDefaultUseFacebook(); };
  judge.isPicHasWatchedUnlockVideo = [](const std::string& pic) { return DataHelper::IsPicHasWatchedUnlockVideo(pic); };
  // The SDK manager's start makes the daily-push scheduler.
  AnalyticsEnvironment::Get().initPushManager = &PushManager::Create;
}
