#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/catalogue/LoadResultType.h"
#include "engine/core/routine.h"
#include "engine/core/scoped_connection.h"
#include "framework/GameStatus.h"
#include "framework/SceneSingleton.h"
#include "framework/hubs/UIActionArgs.h"
#include "framework/hubs/UIBridgeArgs.h"
#include "framework/hubs/UIEventActionArgs.h"

class IImageDataCache;
struct LoadProgressInfo;

// The one component the app starts from. Its one-time init makes every long-lived manager in a fixed order,
// subscribes its handlers to the UI hubs, and runs the start-up data load behind the start-up window; it owns the
// picture road (start a picture, the loading results, the entry ad, the re-entry of the picture left unfinished,
// the deep link, the back-to-app interstitial). GameStatus.state is written here and nowhere else. Main thread.
//
// The app's composition root creates it once per start through Start(parts); every road (window, headless, paint
// run, tests) goes through it and leaves out only what `parts` says.
class GameManager : public SceneSingleton<GameManager> {
 public:
  // What one start leaves out. The defaults are the whole app.
  struct Parts {
    bool ads = true;      // the game system, the ad pacing, the extra configuration, the SDK manager, the mediation
                          // facade, the ad front and its checker, the analytics singleton
    bool saver = true;    // the data saver (saves at pause and quit)
    bool sound = true;    // the game sound controller
    bool data = true;     // the data manager and its start-up load (without it the after-load step never runs)
    bool screens = true;  // the screens' windows are registered: the start-up window shows while the load runs
  };

  // The hooks whose owners come later; the composition root sets them.
  struct Hooks {
    std::function<void()> initShareManager;  // makes and initialises the share manager
    static Hooks& Get();
  };

  // Creates the manager with the given parts (a manager that exists already is answered as it is).
  static GameManager* Start(const Parts& parts);

  // ---- start-up ----
  void LoadData(std::function<void()> onFinish);
  void FinishDataLoad();
  // The names of the start-up steps in the order they ran, the after-load ones included (what the start-up test
  // reads to see the order).
  const std::vector<std::string>& startupSteps() const { return m_StartupSteps; }
  bool isDataLoadFinished() const { return m_DataLoadFinished; }

  // ---- the picture road ----
  void StartGame(const std::string& picNameID, bool playVideoAD, bool allowPlayAD, bool localOnly);
  void ShowAdOnStartGame(bool playVideoAD);

  void OnApplicationPause(bool paused) override;

  float becomeForegroundTime() const { return m_BecomeForegroundTime; }
  float enterBackgroundTime() const { return m_EnterBackgroundTime; }

 protected:
  void OnInit() override;
  void OnDestroy() override;

 private:
  void Record(const char* step) { m_StartupSteps.emplace_back(step); }
  void CreateManagers();
  void SubscribeHandlers();
  void AfterDataLoad();
  engine::Routine _LoadData(std::function<void()> onFinish);

  // UI requests.
  void OnClickEnterGame(const ClickEnterGameArgs& args);
  void OnClickRePaint(const ClickRePaintArgs& args);
  void OnClickDeleteMyPaint(const ClickDeleteMyPaintArgs& args);
  void OnDetailViewShow(const DetailViewShowArgs& args);
  void OnClickBottomMenue(const ClickBottomMenueArgs& args);
  void OnRequestExitLoadingView(const RequestExitLoadingViewArgs& args);
  void OnClickFbActivityItem(const ClickFbActivityItemArgs& args);
  void OnRemoveMarkEvent(const RemoveMarkArgs& args);
  void OnEnterGameByRecovery(const EnterGameByRecoveryArgs& args);
  void OnActivityPictureEnter(const ActivityPictureEnterArgs& args);

  // The picture load's answers; `serial` tells the current load from an earlier one.
  void OnImageDataProgress(uint64_t serial, const LoadProgressInfo& info);
  void OnImageDataFinish(uint64_t serial, const std::string& picNameID, std::shared_ptr<IImageDataCache> cache,
                         LoadResultType result);
  void RemoveWatermarkByVideo(const std::string& picName);
  engine::Routine _EnterGameByRecovery(std::string picName);
  engine::Routine __CheckFBAppOpenURLParam();

  static void SetState(GameState state) { GameStatus::state = state; }

  float m_BecomeForegroundTime = 0;
  float m_EnterBackgroundTime = 0;
  Parts m_Parts;
  std::vector<std::string> m_StartupSteps;
  bool m_DataLoadFinished = false;
  // The state to go back to when a start is refused: Painting while a picture is open, else Idle.
  GameState m_StateBeforeStart = GameState::Idle;
  uint64_t m_LoadSerial = 0;
  std::vector<engine::ScopedConnection> m_Connections;
  // Held only by the manager: load callbacks hold weak copies and do nothing once it is gone.
  std::shared_ptr<bool> m_Alive = std::make_shared<bool>(true);
};
