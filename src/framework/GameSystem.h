#pragma once

#include <functional>
#include <utility>

#include "engine/core/delegate.h"
#include "framework/SceneSingleton.h"

// The platform the app runs as; the engine parameters and the pause and quit rules depend on it.
enum class GamePlatform { Editor, DesktopPlayer, Android, IPhone };

// Engine parameters set at start-up, and the app's pause, resume and will-quit events built from the engine's pause
// reports.
class GameSystem : public SceneSingleton<GameSystem> {
 public:
  struct EngineParams {
    int vSyncCount = 0;
    bool runInBackground = false;
    int windowWidth = 0, windowHeight = 0;  // 0: the window is left as it is
    bool windowed = true;
    int targetFrameRate = 60;
  };
  // The host (window, frame pacing) applies the parameters and reports the screen size; the platform is a setting.
  struct Host {
    GamePlatform platform = GamePlatform::DesktopPlayer;
    std::function<void(const EngineParams&)> apply = [](const EngineParams&) {};
    std::function<std::pair<int, int>()> screenSize = [] { return std::pair<int, int>{1080, 1920}; };
    std::function<void()> quit;  // the application quit (the engine's by default)
    static Host& Get();
  };

  engine::Delegate<bool> onApplicationPauseCallback;
  engine::Delegate<> onPauseGame;
  engine::Delegate<> onResumeGame;
  engine::Delegate<> onApplicationWillQuitCallback;

  void SetFrameRate(int frameRate);
  void SetTimeScale(float timeScale);
  void PauseGame();
  void ResumeGame();
  void QuitGame();
  int screenWidth() const { return m_ScreenWidth; }
  int screenHeight() const { return m_ScreenHeight; }
  bool IsPause() const { return m_IsPause; }
  const EngineParams& engineParams() const { return m_Params; }

  void OnApplicationPause(bool paused) override;

 protected:
  void OnInit() override;

 private:
  void InitGameEngineParams();

  bool m_IsPause = false;
  int m_ScreenWidth = 0, m_ScreenHeight = 0;
  EngineParams m_Params;
};
