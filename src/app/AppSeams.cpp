#include "app/AppSeams.h"

#include "ads_analytics/AnalyticsEnvironment.h"
#include "ads_analytics/UniqueEventMgr.h"
#include "app/AppRoot.h"
#include "framework/GameSystem.h"
#include "framework/GameUtil.h"
#include "framework/GlobalData.h"
#include "app_shell/JudgementClass.h"
#include "content/catalogue/IPicData.h"
#include "content/configuration/ServerConfigHelper.h"
#include "framework/SeamRegistry.h"
#include "paint/processing/LV_DrawImgHandleTask.h"
#include "paint/replay/LV_DrawPlaybackHelper.h"
#include "platform/remote_config_service.h"
#include "content/catalogue/DataSaver.h"
#include "content/agents/LV_PlayerConfigAgent.h"

void ListAppSeams(SeamRegistry& r, const AppRootOptions& o) {
  using State = SeamRegistry::State;
  const State connected = State::Connected, pending = State::Pending;
  const State withData = o.withData ? connected : pending;
  const State withSound = o.withSound ? connected : pending;

  // Set by the root itself (AppRoot::ConnectRootSeams).
  auto& host = GameSystem::Host::Get();
  r.Add("GameSystem::Host::apply", "the window host (AppRoot)", host.apply);
  r.Add("GameSystem::Host::screenSize", "the window host (AppRoot)", host.screenSize);
  r.AddProbe("GameUtil canvas size source", "the window host (AppRoot)", &GameUtil::HasCanvasSizeSource,
             [] { GameUtil::SetCanvasSizeSource(nullptr); });
  r.Add("DataSaver::checkPaintSave", "the paint manager's CheckSave (AppRoot)", DataSaver::checkPaintSave);
  r.Add("LV_PlayerConfigAgent::paintProgressOf", "the paint runtime data's progress (AppRoot)",
        LV_PlayerConfigAgent::paintProgressOf);
  auto& env = AnalyticsEnvironment::Get();
  r.Add("AnalyticsEnvironment::dataLoaded", "the data manager's done flag (AppRoot)", env.dataLoaded);
  r.Add("AnalyticsEnvironment::isAndroid", "the engine's platform (AppRoot)", env.isAndroid);
  // The configuration readers, registered by the root through their owners' registration functions.
  auto& judge = JudgementClass::Sources::Get();
  r.Add("JudgementClass::Sources::remoteSwitch", "JudgementClass::Sources::RegisterServerSwitches",
        judge.remoteSwitch);
  r.Add("JudgementClass::Sources::resumeSwitch", "JudgementClass::Sources::RegisterServerSwitches",
        judge.resumeSwitch);
  r.Add("AnalyticsEnvironment::firebaseInts", "RegisterServerConfigAnalyticsSources (the services)", env.firebaseInts);
  r.Add("AnalyticsEnvironment::canSendFirebase", "RegisterServerConfigAnalyticsSources (the services)", env.canSendFirebase);

  // Every road's registration (the test world's too), so it is not put back at stop.
  r.AddProbe("LV_DrawImgHandleTask line texture source", "RegisterPaintProcessingSources",
             &LV_DrawImgHandleTask::HasLineTextureSource, nullptr);

  // Set by the singletons the root creates, in their own start-up.
  r.Add("GlobalData::musicTrackIndex", "GameSoundCtr", GlobalData::musicTrackIndex, withSound);
  r.Add("PicDataRegistry::specialClassName", "DataManager", PicDataRegistry::specialClassName, withData);
  r.Add("AnalyticsEnvironment::adTokens", "LV_PlayerConfigAgent::Init", env.adTokens, withData);
  r.Add("AnalyticsEnvironment::isPicturePainted", "LV_PlayerConfigAgent::Init", env.isPicturePainted, withData);
  auto& save = UniqueEventMgr::Save::Get();
  r.Add("UniqueEventMgr::Save::isPlayerEventInfoNewUser", "LV_PlayerConfigAgent::Init", save.isPlayerEventInfoNewUser,
        withData);
  r.Add("UniqueEventMgr::Save::checkUniqueEvent", "LV_PlayerConfigAgent::Init", save.checkUniqueEvent, withData);
  r.Add("UniqueEventMgr::Save::setUniqueEvent", "LV_PlayerConfigAgent::Init", save.setUniqueEvent, withData);
  r.Add("UniqueEventMgr::Save::getAttribute", "LV_PlayerConfigAgent::Init", save.getAttribute, withData);
  r.Add("UniqueEventMgr::Save::addAttribute", "LV_PlayerConfigAgent::Init", save.addAttribute, withData);
  r.Add("UniqueEventMgr::Save::promotionMin", "LV_PlayerConfigAgent::Init", save.promotionMin, withData);

  // Not connected yet: each names the owner that is to set it.
  r.Add("AnalyticsEnvironment::setPainting", "the painting clock (GlobalClockMgr)", env.setPainting, pending);
  r.Add("AnalyticsEnvironment::startPaintingClock", "the painting clock (GlobalClockMgr)", env.startPaintingClock,
        pending);
  r.Add("AnalyticsEnvironment::stopPaintingClock", "the painting clock (GlobalClockMgr)", env.stopPaintingClock,
        pending);
  r.Add("AnalyticsEnvironment::galleryShown", "the gallery panel", env.galleryShown, pending);
  r.Add("AnalyticsEnvironment::adPacing", "the ad pacing checker", env.adPacing, pending);
  r.Add("AnalyticsEnvironment::setAdPacing", "the ad pacing checker", env.setAdPacing, pending);
  r.Add("AnalyticsEnvironment::currentLanguageName", "the language agent", env.currentLanguageName, pending);
  r.Add("AnalyticsEnvironment::processPromotion", "the player save (promotion switch)", env.processPromotion,
        pending);
  r.Add("AnalyticsEnvironment::storeFaceBookActivity", "the player save (social activity)",
        env.storeFaceBookActivity, pending);
  r.Add("AnalyticsEnvironment::addShareCount", "the player attributes (share count)", env.addShareCount, pending);
  r.Add("AnalyticsEnvironment::initPushManager", "the daily-push scheduler", env.initPushManager, pending);
  r.Add("AnalyticsEnvironment::trustedNow", "the network clock (LV_ClockMgr)", env.trustedNow, pending);
  r.Add("AnalyticsEnvironment::picRecord", "the data helper (picture records)", env.picRecord, pending);
  r.Add("AnalyticsEnvironment::finishedPictures", "the data helper (finished pictures)", env.finishedPictures,
        pending);
  r.Add("AnalyticsEnvironment::sentSteps", "the statistics sent-steps agent", env.sentSteps, pending);
  r.Add("AnalyticsEnvironment::globalConfigStr", "the data helper (global configuration)", env.globalConfigStr,
        pending);
  r.Add("JudgementClass::Sources::isEventDefaultUseFacebook", "the event data", judge.isEventDefaultUseFacebook,
        pending);
  r.Add("JudgementClass::Sources::isPicHasWatchedUnlockVideo", "the player save (unlock videos)",
        judge.isPicHasWatchedUnlockVideo, pending);
  auto& config = ServerConfigHelper::Sources::Get();
  r.Add("ServerConfigHelper::Sources::rewardedHintCount", "the hint-award counter", config.rewardedHintCount,
        pending);
  r.Add("ServerConfigHelper::Sources::paintSecondsSinceStart", "the paint screen's listener",
        config.paintSecondsSinceStart, pending);
  r.Add("LV_PlayerConfigAgent::openBonusTip", "the bonus tip window", LV_PlayerConfigAgent::openBonusTip, pending);
  r.Add("LV_DrawPlaybackHelper::transformWorldPosToUIWorldPos", "the paint screen",
        LV_DrawPlaybackHelper::transformWorldPosToUIWorldPos, pending);
  r.AddProbe("GameUtil design resolution source", "the window manager", &GameUtil::HasDesignResolutionSource,
             [] { GameUtil::SetDesignResolutionSource(nullptr); }, pending);
  r.AddProbe("RemoteConfigService source file", "--remote-config (the host's delivery)",
             [] { return !platform::RemoteConfigService::Get().SourceFile().empty(); }, nullptr, pending);
}
