#include "app_shell/AppShellDataSources.h"

#include "app_shell/JudgementClass.h"
#include "content/catalogue/DataHelper.h"

void ConnectAppShellDataSources() {
  auto& judge = JudgementClass::Sources::Get();
  judge.isEventDefaultUseFacebook = [] { return DataHelper::IsEventDefaultUseFacebook(); };
  judge.isPicHasWatchedUnlockVideo = [](const std::string& pic) { return DataHelper::IsPicHasWatchedUnlockVideo(pic); };
}
