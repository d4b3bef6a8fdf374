/*
 * Sets the engine parameters for the platform at start-up and turns the engine's pause reports
 * into pause and resume events. The parameters reach the window and the frame pacing through the
 * Host hooks, so a host that wants them at start-up must set its hooks before OnInit runs.
 * PauseGame and ResumeGame change the time scale and m_IsPause together and raise their event only
 * on a change.
 */
#include "framework/GameSystem.h"

#include <algorithm>

#include "framework/GlobalData.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/time.h"

GameSystem::Host& GameSystem::Host::Get() {
  static Host host;
  return host;
}

void GameSystem::OnInit() {
  sceneObject()->SetHidden(true);
  InitGameEngineParams();
  // From here on only errors and exceptions reach the log.
  engine::SetLogMinimum(engine::LogType::Error);
}

void GameSystem::InitGameEngineParams() {
  const Host& host = Host::Get();
  EngineParams p;
  switch (host.platform) {
    case GamePlatform::Editor: p.vSyncCount = 1; break;
    case GamePlatform::DesktopPlayer:
      p.vSyncCount = 1;
      p.runInBackground = true;
      p.windowWidth = 648;
      p.windowHeight = 1152;
      p.windowed = true;
      break;
    case GamePlatform::Android:
    case GamePlatform::IPhone: p.vSyncCount = 0; break;
  }
  p.targetFrameRate = 60;
  m_Params = p;
  host.apply(m_Params);
  // Read after apply, which may have resized the window.
  auto [w, h] = host.screenSize();
  m_ScreenWidth = w;
  m_ScreenHeight = h;
}

void GameSystem::SetFrameRate(int frameRate) {
  // The whole parameter set is applied again, window size included.
  m_Params.targetFrameRate = frameRate;
  Host::Get().apply(m_Params);
}

void GameSystem::SetTimeScale(float timeScale) { engine::Time::SetScale(std::max(timeScale, 0.f)); }

void GameSystem::PauseGame() {
  if (m_IsPause) return;
  engine::Time::SetScale(0);
  m_IsPause = true;
  onPauseGame.Raise();
}

void GameSystem::ResumeGame() {
  if (!m_IsPause) return;
  // The scale becomes 1 whatever SetTimeScale chose before the pause.
  engine::Time::SetScale(1);
  m_IsPause = false;
  onResumeGame.Raise();
}

void GameSystem::QuitGame() {
  if (Host::Get().platform != GamePlatform::Android) return;
  // Raised before the quit, so handlers can still act while the app runs.
  onApplicationWillQuitCallback.Raise();
  if (Host::Get().quit) Host::Get().quit();
  else engine::Engine::Quit();
}

void GameSystem::OnApplicationPause(bool paused) {
  // On this platform the report is ignored as a whole: isInApp and the callback are left alone
  // too.
  if (Host::Get().platform == GamePlatform::IPhone) return;
  GlobalData::isInApp = !paused;
  onApplicationPauseCallback.Raise(paused);
  if (paused) PauseGame();
  else ResumeGame();
}
