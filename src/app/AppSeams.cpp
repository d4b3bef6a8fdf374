/*
 * Records the app's seams, the callbacks and sources by which one module asks another, in a
 * SeamRegistry, each under a name and the owner that sets it. A seam held in a plain variable goes
 * in through Add; one reached through accessor functions goes in through AddProbe, as a test for
 * being set and, for some, a step that clears it. The start options are first turned into a few
 * Connected or Pending states, which are then passed for the seams whose owner may be left out of
 * a run. If it ran after the connecting steps, live callbacks would be taken for the neutral
 * values.
 */
#include "app/AppSeams.h"

#include "ads_analytics/AnalyticsEnvironment.h"
#include "ads_analytics/ExposureViews.h"
#include "ads_analytics/LV_AdMgr.h"
#include "ads_analytics/UniqueEventMgr.h"
#include "app/AppLeastForms.h"
#include "app/AppRoot.h"
#include "app_shell/GameHelper.h"
#include "app_shell/GameManager.h"
#include "app_shell/JudgementClass.h"
#include "app_shell/MainListener_DZ.h"
#include "content/agents/LV_PlayerConfigAgent.h"
#include "content/catalogue/DataSaver.h"
#include "content/catalogue/IPicData.h"
#include "content/configuration/ServerConfigHelper.h"
#include "engine/canvas/font.h"
#include "engine/io/template_palette.h"
#include "framework/GameSystem.h"
#include "framework/GameUtil.h"
#include "framework/GlobalData.h"
#include "framework/SeamRegistry.h"
#include "paint/processing/LV_DrawImgHandleTask.h"
#include "paint/replay/LV_DrawPlaybackHelper.h"
#include "platform/photo_album.h"
#include "platform/remote_config_service.h"
#include "ui/shared/GalleryPictureList.h"
#include "ui/shared/GameMainMenuHooks.h"
#include "ui/shared/RoomJoystick.h"

// The states come from the options alone, not from a look at whether an owner exists. Each
// condition here therefore has to match the one that really starts the owner; if the two drift
// apart, a seam is listed as connected that nobody sets.
void ListAppSeams(SeamRegistry& r, const AppRootOptions& o) {
  using State = SeamRegistry::State;
  const State connected = State::Connected, pending = State::Pending;
  // The game manager makes these owners; the options leave out parts of its sequence.
  const bool game = o.withGameManager;
  // Needs the game manager as well as its own option. With o.withData true but o.withGameManager
  // false the result is Pending, because the sequence that would make the data owners does not
  // run.
  const State withData = game && o.withData ? connected : pending;
  const State withSound = game && o.withSound ? connected : pending;
  // All three options have to agree: with o.withAds true and o.withAdStartup false, the two ad
  // pacing seams are still listed as pending.
  const State withPacing = game && o.withAds && o.withAdStartup ? connected : pending;
  // Rests on its own option only, so the painting clock can be listed as connected in a run
  // without the game manager.
  const State withClock = o.withPaintingClock ? connected : pending;

  // Set by the root itself (AppRoot::ConnectRootSeams).
  auto& host = GameSystem::Host::Get();
  // Entries added without a state argument, like this one, do not vary with the start options.
  r.Add("GameSystem::Host::apply", "the window host (AppRoot)", host.apply);
  r.Add("GameSystem::Host::screenSize", "the window host (AppRoot)", host.screenSize);
  // The test asks only whether a path is set, not whether the file exists: UseRemoteConfigFile
  // sets the path for an absent file too. Clearing puts back an empty path, which is what the test
  // reads as not set.
  r.AddProbe(
      "RemoteConfigService source file", "--remote-config, default <data>/remote_config.json (AppRoot)",
      [] { return !platform::RemoteConfigService::Get().SourceFile().empty(); },
      [] { platform::RemoteConfigService::Get().SetSourceFile({}); });

  // As with the source file, a non-empty root path counts as set, whether or not the folder is
  // there.
  r.AddProbe(
      "PhotoAlbum root", "--album-root, default <data>/_album headless, the pictures folder in the window (AppRoot)",
      [] { return !platform::PhotoAlbum::Get().Root().empty(); }, [] { platform::PhotoAlbum::Get().SetRoot({}); });

  // The look (UiLook::Install, right after the engine's start).
  r.AddProbe("engine::Font default (the UI font)", "UiLook::Install",
             [] { return engine::Font::Default() != engine::Font::BuiltIn(); }, {});
  // A palette without entries reads as not installed. The empty last argument gives no clearing
  // step, so the colours, like the default font above, have none listed here.
  r.AddProbe("engine::TemplatePalette colours", "UiLook::Install", [] { return engine::TemplatePalette::Size() > 0; },
             {});

  // The window system (ConnectUiSeams): answers from the window manager, neutral without one.
  const char* ui = "the window manager (ConnectUiSeams)";
  // These four sources have a Has and a Set function each. The Has function is itself the test,
  // and setting null is the clearing step, so a new source of this kind needs both functions.
  r.AddProbe("GameUtil canvas size source", ui, &GameUtil::HasCanvasSizeSource,
             [] { GameUtil::SetCanvasSizeSource(nullptr); });
  r.AddProbe("GameUtil design resolution source", ui, &GameUtil::HasDesignResolutionSource,
             [] { GameUtil::SetDesignResolutionSource(nullptr); });
  r.AddProbe("GameUtil UI camera source", ui, &GameUtil::HasUICameraSource,
             [] { GameUtil::SetUICameraSource(nullptr); });
  r.AddProbe("GameUtil UI root canvas source", ui, &GameUtil::HasUIRootCanvasSource,
             [] { GameUtil::SetUIRootCanvasSource(nullptr); });
  // A public static callback, so the variable itself is passed and no test or clearing function
  // has to be written.
  r.Add("LV_DrawPlaybackHelper::transformWorldPosToUIWorldPos", ui,
        LV_DrawPlaybackHelper::transformWorldPosToUIWorldPos);
  r.Add("AdPlayerWallet::showUseAdTokenTip", "NoticeHelper::ShowUseAdToken (ConnectUiSeams)",
        AdPlayerWallet::Get().showUseAdTokenTip);

  // The paint family's popups (ConnectPaintPopupSeams).
  r.Add("LV_PlayerConfigAgent::openBonusTip", "Panel_BonusTip::Open (ConnectPaintPopupSeams)",
        LV_PlayerConfigAgent::openBonusTip);

  // The paint session (ConnectPaintSessionSeams).
  r.Add("DataSaver::checkPaintSave", "the paint manager's CheckSave (ConnectPaintSessionSeams)",
        DataSaver::checkPaintSave);
  r.Add("LV_PlayerConfigAgent::paintProgressOf", "the paint runtime data's progress (ConnectPaintSessionSeams)",
        LV_PlayerConfigAgent::paintProgressOf);
  // The reference matters: a plain auto would copy the sources, and the member passed below would
  // then belong to a local object instead of the one that gets connected.
  auto& config = ServerConfigHelper::Sources::Get();
  r.Add("ServerConfigHelper::Sources::paintSecondsSinceStart", "the paint listener (ConnectPaintSessionSeams)",
        config.paintSecondsSinceStart);

  // The analytics start-up from the data layer (ConnectAnalyticsDataSources).
  auto& env = AnalyticsEnvironment::Get();
  // Shared owner text for the entries filled from the data manager and facade. Entries of the same
  // connecting step with a narrower source spell it out, so the listing leads to the right place.
  const char* analytics = "the data manager and facade (ConnectAnalyticsDataSources)";
  r.Add("AnalyticsEnvironment::dataLoaded", analytics, env.dataLoaded);
  r.Add("AnalyticsEnvironment::isAndroid", "the engine's platform (ConnectAnalyticsDataSources)", env.isAndroid);
  r.Add("AnalyticsEnvironment::picRecord", analytics, env.picRecord);
  r.Add("AnalyticsEnvironment::finishedPictures", analytics, env.finishedPictures);
  r.Add("AnalyticsEnvironment::globalConfigStr", analytics, env.globalConfigStr);
  r.Add("AnalyticsEnvironment::sentSteps", "the sent-steps agent (ConnectAnalyticsDataSources)", env.sentSteps);
  r.Add("AnalyticsEnvironment::processPromotion", "the player save's promotion (ConnectAnalyticsDataSources)",
        env.processPromotion);
  r.Add("AnalyticsEnvironment::storeFaceBookActivity", "the player save's activity (ConnectAnalyticsDataSources)",
        env.storeFaceBookActivity);
  r.Add("AnalyticsEnvironment::addShareCount", "the player attributes (ConnectAnalyticsDataSources)",
        env.addShareCount);
  r.Add("AnalyticsEnvironment::currentLanguageName", "the language agent (ConnectAnalyticsDataSources)",
        env.currentLanguageName);
  r.Add("AnalyticsEnvironment::trustedNow", "the configuration's trusted clock (ConnectAnalyticsDataSources)",
        env.trustedNow);

  // The home screens (ConnectHomeSeams, with the screens).
  r.Add("AnalyticsEnvironment::galleryShown", "LV_GalleryPanel::IsGalleryShown (ConnectHomeSeams)", env.galleryShown,
        o.withScreens ? connected : pending);

  // The exposure analytics' cell lookups and window roles, each family its own (with the screens).
  {
    using T = StatisticsImageShowEventType;
    // One state serves all cells and windows of this block, since their families are registered
    // together with the screens even though the owner functions differ.
    const State screens = o.withScreens ? connected : pending;
    // A further kind of cell needs only a row here. The label need not resemble the enum value:
    // the recommended cell is looked up as finishFeature, so check the type and not the text.
    const struct {
      const char* name;
      const char* owner;
      T type;
    } cells[] = {{"ExposureViews gallery cell", "ConnectHomeExposureViews", T::gallery},
                 {"ExposureViews my-paintings cell", "ConnectHomeExposureViews", T::mypainting},
                 {"ExposureViews daily cell", "ConnectDailyStoryEventsExposureViews", T::daily},
                 {"ExposureViews story cell", "ConnectDailyStoryEventsExposureViews", T::story},
                 {"ExposureViews story detail cell", "ConnectDailyStoryEventsExposureViews", T::detailStory},
                 {"ExposureViews recommended cell", "ConnectPaintUiExposureViews", T::finishFeature}};
    for (const auto& c : cells) {
      // Copied so that the test below can capture it by value. The table is local to this block,
      // and a captured reference to its row would dangle once the function has returned.
      const T type = c.type;
      // A null cell lookup means that the family has not registered. The empty braces give no
      // clearing step and are needed to reach the state argument behind them.
      r.AddProbe(
          c.name, c.owner, [type] { return ExposureViews::Cell(type) != nullptr; }, {}, screens);
    }
    using Role = ExposureViews::WindowRole;
    // Window roles have their own query, apart from the cell lookups, so they are listed singly.
    // Role is only a type name, which is why these tests capture nothing.
    r.AddProbe(
        "ExposureViews main window", "ConnectHomeExposureViews",
        [] { return ExposureViews::HasWindowRole(Role::mainWindow); }, {}, screens);
    r.AddProbe(
        "ExposureViews story detail window", "ConnectDailyStoryEventsExposureViews",
        [] { return ExposureViews::HasWindowRole(Role::storyDetail); }, {}, screens);
  }

  // The configuration readers, registered by the root through their owners' registration functions.
  auto& judge = JudgementClass::Sources::Get();
  // The judgement sources have two kinds of owner: the switches come from a registration function,
  // while the event and unlock-video answers further down come from the data facade. Entries are
  // grouped by who sets them, not by the class that holds them.
  r.Add("JudgementClass::Sources::remoteSwitch", "JudgementClass::Sources::RegisterServerSwitches", judge.remoteSwitch);
  r.Add("JudgementClass::Sources::resumeSwitch", "JudgementClass::Sources::RegisterServerSwitches", judge.resumeSwitch);
  r.Add("AnalyticsEnvironment::firebaseInts", "RegisterServerConfigAnalyticsSources (the services)", env.firebaseInts);

  // Every road's registration (the test world's too), so it is not put back at stop.
  r.AddProbe("LV_DrawImgHandleTask line texture source", "RegisterPaintProcessingSources",
             &LV_DrawImgHandleTask::HasLineTextureSource, nullptr);

  // The app shell's judgements from the data facade (ConnectAppShellDataSources).
  r.Add("JudgementClass::Sources::isEventDefaultUseFacebook", "the event data (ConnectAppShellDataSources)",
        judge.isEventDefaultUseFacebook);
  r.Add("JudgementClass::Sources::isPicHasWatchedUnlockVideo", "the player save (ConnectAppShellDataSources)",
        judge.isPicHasWatchedUnlockVideo);
  r.Add("AnalyticsEnvironment::initPushManager", "PushManager::Create (ConnectAppShellDataSources)",
        env.initPushManager);

  // Set by the singletons the root creates, in their own start-up.
  r.Add("AnalyticsEnvironment::adPacing", "GameAdEnableChecker::OnInit (the game manager's ad start-up)", env.adPacing,
        withPacing);
  // The pacing's reader and writer are set by the same OnInit, so they have to carry the same
  // state.
  r.Add("AnalyticsEnvironment::setAdPacing", "GameAdEnableChecker::OnInit (the game manager's ad start-up)",
        env.setAdPacing, withPacing);
  // The three clock seams are set together by one OnInit, so they share a state too;
  // o.withPaintingClock decides for all of them.
  r.Add("AnalyticsEnvironment::setPainting", "GlobalClockMgr::OnInit (painting clock)", env.setPainting, withClock);
  r.Add("AnalyticsEnvironment::startPaintingClock", "GlobalClockMgr::OnInit (painting clock)", env.startPaintingClock,
        withClock);
  r.Add("AnalyticsEnvironment::stopPaintingClock", "GlobalClockMgr::OnInit (painting clock)", env.stopPaintingClock,
        withClock);
  // The variable lives in GlobalData, but its owner is the sound controller, so the sound
  // condition applies and not the data one.
  r.Add("GlobalData::musicTrackIndex", "GameSoundCtr", GlobalData::musicTrackIndex, withSound);
  r.Add("PicDataRegistry::specialClassName", "DataManager", PicDataRegistry::specialClassName, withData);
  // Although held by AnalyticsEnvironment, this one is set by the player configuration's Init and
  // not by ConnectAnalyticsDataSources. It therefore follows the data condition: with the game
  // manager on and data off it is pending.
  r.Add("AnalyticsEnvironment::adTokens", "LV_PlayerConfigAgent::Init", env.adTokens, withData);
  // The whole group is filled by that same Init, so these entries become connected or stay pending
  // together.
  auto& save = UniqueEventMgr::Save::Get();
  r.Add("UniqueEventMgr::Save::isPlayerEventInfoNewUser", "LV_PlayerConfigAgent::Init", save.isPlayerEventInfoNewUser,
        withData);
  r.Add("UniqueEventMgr::Save::checkUniqueEvent", "LV_PlayerConfigAgent::Init", save.checkUniqueEvent, withData);
  r.Add("UniqueEventMgr::Save::setUniqueEvent", "LV_PlayerConfigAgent::Init", save.setUniqueEvent, withData);
  r.Add("UniqueEventMgr::Save::getAttribute", "LV_PlayerConfigAgent::Init", save.getAttribute, withData);
  r.Add("UniqueEventMgr::Save::addAttribute", "LV_PlayerConfigAgent::Init", save.addAttribute, withData);
  r.Add("UniqueEventMgr::Save::promotionMin", "LV_PlayerConfigAgent::Init", save.promotionMin, withData);

  // Sharing and the album save (ShareManager::Connect, PicSaver::Connect from ConnectRootSeams).
  auto& share = GameHelper::Share::Get();
  const char* shareOwner = "ShareManager::Connect";
  r.Add("GameHelper::Share::isVideoExist", shareOwner, share.isVideoExist);
  r.Add("GameHelper::Share::createVideo", shareOwner, share.createVideo);
  r.Add("GameHelper::Share::shareVideoToSocial", shareOwner, share.shareVideoToSocial);
  r.Add("GameHelper::Share::sharePicToSocial", shareOwner, share.sharePicToSocial);
  r.Add("GameHelper::Share::shareLongPicToSocial", shareOwner, share.shareLongPicToSocial);
  r.Add("GameHelper::Share::prepareChatBubble", shareOwner, share.prepareChatBubble);
  // The album callbacks have a different owner from the sharing ones around them, although
  // GameHelper holds both.
  r.Add("GameHelper::Album::savePicture", "PicSaver::Connect", GameHelper::Album::Get().savePicture);
  r.Add("GameHelper::Album::saveChatPicture", "PicSaver::Connect", GameHelper::Album::Get().saveChatPicture);
  // A hook of the game manager that the sharing side sets, so it is listed without the game
  // manager condition.
  r.Add("GameManager::Hooks::initShareManager", shareOwner, GameManager::Hooks::Get().initShareManager);

  // The picture room's answers (StartPictureRoom, from the root's singletons step).
  r.Add("MainListener_DZ::Sources::isInGalleryRoom", "StartPictureRoom",
        MainListener_DZ::Sources::Get().isInGalleryRoom, o.withScreens ? connected : pending);
  // Set by the home seams and not by StartPictureRoom like its neighbours; both depend on the
  // screens, hence the same condition.
  r.Add("GalleryPictureList::allClassPictures", "the gallery tab (ConnectHomeSeams)",
        GalleryPictureList::allClassPictures, o.withScreens ? connected : pending);
  r.Add("RoomJoystick::showJoy", "StartPictureRoom", RoomJoystick::showJoy, o.withScreens ? connected : pending);
  // The main window answers this and the red point below, so without screens both are listed as
  // pending.
  r.Add("GameMainMenuHooks::selectedTab", "the main window (ConnectHomeSeams)", GameMainMenuHooks::selectedTab,
        o.withScreens ? connected : pending);
  r.Add("GameMainMenuHooks::showRedPoint", "the main window (ConnectHomeSeams)", GameMainMenuHooks::showRedPoint,
        o.withScreens ? connected : pending);
}
