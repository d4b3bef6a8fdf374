#pragma once

#include <cstdint>

// The app's one state: where the start-up load and the picture road are. The loading windows, the loading window's
// back key and the analytics read it; only the game manager writes it.
enum class GameState : int32_t {
  InitData = 0,
  Idle = 1,
  StartLoadingImageData = 2,
  LoadingImageDataFromLocal = 3,
  LoadingImageDataFromNet = 4,
  ProcessingImageData = 5,
  Painting = 6,
};

// The state's name as the log writes it.
constexpr const char* GameStateName(GameState state) {
  switch (state) {
    case GameState::InitData: return "InitData";
    case GameState::Idle: return "Idle";
    case GameState::StartLoadingImageData: return "StartLoadingImageData";
    case GameState::LoadingImageDataFromLocal: return "LoadingImageDataFromLocal";
    case GameState::LoadingImageDataFromNet: return "LoadingImageDataFromNet";
    case GameState::ProcessingImageData: return "ProcessingImageData";
    case GameState::Painting: return "Painting";
  }
  return "Unknown";
}

// The app's run-time status flags.
struct GameStatus {
  static inline GameState state = GameState::InitData;
  // True while the developer tools paint a picture by themselves; the tap effect stays quiet meanwhile. Nothing in
  // this version sets it.
  static inline bool isNowPaintintByTestTools = false;
};
