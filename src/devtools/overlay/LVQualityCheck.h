#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/matrix4x4.h"
#include "engine/core/vector.h"
#include "engine/gui/gui_types.h"
#include "framework/SceneSingleton.h"
#include "platform/system_info.h"

// The pages of the overlay's detail window.
enum class DetailWindowType { Console = 0, Memory = 1, System = 2, Screen = 3, Quality = 4, Environment = 5 };

// One log line the overlay kept.
struct LogData {
  std::string time;  // "HH:mm:ss", local
  std::string type;  // "info", "warning" or "error"
  std::string message;
  std::string stackTrace;
};

// The developer overlay drawn with the immediate-mode GUI: a small draggable "FPS" window that opens a six-page
// detail window (console, memory, system, screen, quality, environment). It keeps its own copy of every log line
// while enabled. Drawn in 720 x 1280 design units scaled to the screen.
class LVQualityCheck : public SceneSingleton<LVQualityCheck> {
 public:
  // The design scaling around one GUI pass: Begin saves the transform and scales the design to the screen, End
  // restores it.
  class GUIResizingTool {
   public:
    static inline engine::Matrix4x4 m_OldMatrix;
    static constexpr engine::Vector2 m_DesignResolution{720, 1280};
    // The transform for a w x h screen (before the saved one is applied).
    static engine::Matrix4x4 ScalingFor(float w, float h);
    static void Begin(float w, float h);
    static void End();
  };

  float m_LastFPSTime = 0;
  int m_FrameCount = 0;
  float m_FPS = 0;
  float m_FPSInterval = 0.5f;
  bool m_ShowDetailWindow = false;
  engine::GuiRect m_WindowRect;
  DetailWindowType m_DetailWindowType = DetailWindowType::Console;
  engine::Vector2 m_ScrollViewPos_Console;
  engine::Vector2 m_ScrollViewPos_System;
  engine::Vector2 m_ScrollViewPos_SelectedLog;
  int m_SelectedLogIndex = -1;
  std::vector<LogData> m_LogDatas;
  std::map<std::string, int> m_LogTypeCounts{{"info", 0}, {"warning", 0}, {"error", 0}};
  bool m_ShowInfoLog = true;
  bool m_ShowWarningLog = true;
  bool m_ShowErrorLog = true;

  // The engine's log event while enabled.
  void CaptureLog(std::string_view message, std::string_view stackTrace, engine::LogType type);
  // One frame of the frame-rate count at real time `now` (seconds).
  void CountFrame(float now);
  void Clear();
  // The lines the console lists with the current filters (indices into m_LogDatas).
  std::vector<int> VisibleLogIndices() const;

  static std::string TypeText(engine::LogType type);
  static engine::Color TypeColour(std::string_view type);

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void OnGui() override;

 protected:
  void OnInit() override {}

 private:
  void DrawSmallWindow(int id);
  void DrawDetailWindow(int id);
  void DrawConsole();
  void DrawMemory();
  void DrawSystem();
  void DrawScreen();
  void DrawQuality();
  void DrawEnvironment();

  std::optional<platform::SystemInfo> m_SystemInfo;
  std::optional<engine::Vector2> m_PendingSize;
  int m_LogHandler = 0;
  bool m_Started = false;
};
