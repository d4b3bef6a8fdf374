/*
 * Draws the developer overlay and gathers what it shows. Log lines arrive through a handler held
 * between OnEnable and OnDisable, and Update feeds the frame counter. OnGui scales the drawing and
 * shows either the small or the detail window, which hands over to the page that is selected. The
 * pages read the stored lines and counts, or ask the engine for figures as they are drawn. Both
 * windows share one rectangle, so a switch keeps the position and replaces only the size.
 */
#include "devtools/overlay/LVQualityCheck.h"

#include <cmath>
#include <cstdio>

#include "engine/core/build_info.h"
#include "engine/core/date_time.h"
#include "engine/core/device_clock.h"
#include "engine/core/diagnostics.h"
#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/gui/gui.h"
#include "engine/render/render_target.h"
#include "platform/system_info.h"

namespace {

using engine::Gui;
using engine::GuiRect;
using engine::GuiStyle;

// Dims the page buttons and filters that are off; the drawing code sets full white again
// afterwards so later controls are not tinted.
const engine::Color kHalf(0.5f, 0.5f, 0.5f, 1.f);
const engine::Color kFull = engine::Color::White();

std::string Format(std::string_view pattern, const std::string& value) {
  std::string out(pattern);
  // Only the first "{0}" is replaced, and a pattern without one comes back unchanged. The value is
  // not searched again, so braces inside it are harmless.
  const auto at = out.find("{0}");
  if (at != std::string::npos) out.replace(at, 3, value);
  return out;
}
// Integer division drops the remainder: 1,572,864 bytes shows as 1.
std::string Mb(std::uint64_t bytes) { return std::to_string(bytes / 1048576u); }

std::string TwoDigits(int v) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "%02d", v);
  return buf;
}

std::string FirstLine(const std::string& text) {
  const auto nl = text.find('\n');
  // Keeps a console row one line high; the full message appears in the lower pane.
  return nl == std::string::npos ? text : text.substr(0, nl);
}

void PageTitle(std::string_view title) {
  Gui::BeginRow();
  Gui::Label(title);
  Gui::EndRow();
}

}  // namespace

// Fits the whole 720 x 1280 design on the screen and centres it on the axis with room left. For
// 1080 x 2400 the ratio 0.45 is below 0.5625, so the scale is 1080 / 720 = 1.5 and dy is (2400 -
// 1920) / 2 = 240. For 1536 x 2048 the height decides: scale 1.6, dx (1536 - 1152) / 2 = 192.
engine::Matrix4x4 LVQualityCheck::GUIResizingTool::ScalingFor(float w, float h) {
  const float dw = m_DesignResolution.x, dh = m_DesignResolution.y;
  float s = 1, dx = 0, dy = 0;
  // A screen without area would divide by zero below or scale everything to nothing.
  if (h <= 0 || w <= 0) return engine::Matrix4x4::Identity();
  if (w / h < dw / dh) {
    s = w / dw;
    dy = (h - dh * s) / 2;
  } else {
    s = h / dh;
    dx = (w - dw * s) / 2;
  }
  return engine::Matrix4x4::Translate({dx, dy, 0}) * engine::Matrix4x4::Scale({s, s, 1});
}

void LVQualityCheck::GUIResizingTool::Begin(float w, float h) {
  // There is a single saved slot, so Begin and End must pair up and cannot be nested: an inner
  // Begin would overwrite the outer transform.
  m_OldMatrix = Gui::matrix();
  Gui::SetMatrix(m_OldMatrix * ScalingFor(w, h));
}

void LVQualityCheck::GUIResizingTool::End() { Gui::SetMatrix(m_OldMatrix); }

// These strings are more than labels: they key the counts and decide the filter and the colour, so
// a new one has to be handled in all those places.
std::string LVQualityCheck::TypeText(engine::LogType type) {
  switch (type) {
    case engine::LogType::Error:
    case engine::LogType::Assert:
    case engine::LogType::Exception: return "error";
    case engine::LogType::Warning: return "warning";
    default: return "info";
  }
}

engine::Color LVQualityCheck::TypeColour(std::string_view type) {
  if (type == "warning") return {1.f, 0.92156863f, 0.015686275f, 1.f};
  if (type == "error") return {1.f, 0.f, 0.f, 1.f};
  return engine::Color::White();
}

void LVQualityCheck::CaptureLog(std::string_view message, std::string_view stackTrace, engine::LogType type) {
  const engine::DateTime now = engine::DeviceClock::LocalNow();
  LogData line;
  // Formatted on arrival, so the row keeps the time of the log call however late it is drawn.
  line.time = TwoDigits(now.Hour()) + ":" + TwoDigits(now.Minute()) + ":" + TwoDigits(now.Second());
  line.type = TypeText(type);
  line.message = std::string(message);
  line.stackTrace = std::string(stackTrace);
  m_LogTypeCounts[line.type] += 1;
  m_LogDatas.push_back(std::move(line));
}

// Averages the rate over an interval instead of per frame. With the interval at 0.5, a first call
// at 10.0 s and 30 more calls up to 10.5 s give 30 / 0.5 = 60. Until the first interval ends the
// rate reads 0.
void LVQualityCheck::CountFrame(float now) {
  // The first frame only sets the clock's origin.
  if (!m_Started) {
    m_Started = true;
    m_LastFPSTime = now;
    return;
  }
  m_FrameCount += 1;
  const float elapsed = now - m_LastFPSTime;
  // The 0.05 s floor keeps the divisor above zero even if the interval is set to zero or less.
  if (elapsed >= std::max(m_FPSInterval, 0.05f)) {
    m_FPS = static_cast<float>(m_FrameCount) / elapsed;
    m_FrameCount = 0;
    m_LastFPSTime = now;
  }
}

void LVQualityCheck::Clear() {
  m_LogDatas.clear();
  // The counts are zeroed but their keys stay, matching the emptied list.
  for (auto& [type, count] : m_LogTypeCounts) count = 0;
  // An old index would otherwise select an unrelated line once new ones arrive.
  m_SelectedLogIndex = -1;
}

// Returns positions in the full list, not copies, so a selection keeps meaning the same line when
// filters change. With info, error, info stored and info switched off, the result is {1}.
std::vector<int> LVQualityCheck::VisibleLogIndices() const {
  std::vector<int> out;
  out.reserve(m_LogDatas.size());
  for (size_t i = 0; i < m_LogDatas.size(); ++i) {
    const std::string& t = m_LogDatas[i].type;
    const bool on = t == "warning" ? m_ShowWarningLog : t == "error" ? m_ShowErrorLog : m_ShowInfoLog;
    if (on) out.push_back(static_cast<int>(i));
  }
  return out;
}

void LVQualityCheck::OnEnable() {
  // The handler captures this object, so it must be removed before the object goes away; OnDisable
  // does that.
  m_LogHandler = engine::AddLogHandler(
      [this](std::string_view text, std::string_view stack, engine::LogType type) { CaptureLog(text, stack, type); });
}

void LVQualityCheck::OnDisable() {
  if (m_LogHandler) engine::RemoveLogHandler(m_LogHandler);
  // Zero marks no subscription, so a repeated OnDisable removes nothing.
  m_LogHandler = 0;
}

void LVQualityCheck::Update() { CountFrame(static_cast<float>(engine::Time::Real())); }

void LVQualityCheck::OnGui() {
  GUIResizingTool::Begin(static_cast<float>(engine::ScreenTarget::width()),
                         static_cast<float>(engine::ScreenTarget::height()));
  // Cleared on each pass so that a size request is applied once; a leftover value would force the
  // same size again every frame.
  m_PendingSize.reset();
  if (m_ShowDetailWindow) {
    // The windows use different ids, 1 here and 0 for the small one, but pass the same rectangle
    // along, which is how a dragged position carries over.
    m_WindowRect = Gui::Window(
        1, m_WindowRect, [this](int id) { DrawDetailWindow(id); }, "Detail");
  } else {
    m_WindowRect = Gui::Window(
        0, m_WindowRect, [this](int id) { DrawSmallWindow(id); }, "FPS");
  }
  // A switch between the windows sets the size the next one starts from (the window call answered the old one's).
  if (m_PendingSize) {
    m_WindowRect.width = m_PendingSize->x;
    m_WindowRect.height = m_PendingSize->y;
  }
  GUIResizingTool::End();
}

void LVQualityCheck::DrawSmallWindow(int /*id*/) {
  char rate[32];
  std::snprintf(rate, sizeof rate, "%.1f", static_cast<double>(m_FPS));
  if (Gui::Button(Format("FPS:{0}", rate), {80, 30})) {
    m_ShowDetailWindow = true;
    // The size is only requested here, since this runs inside the window call whose result is
    // about to overwrite the rectangle.
    m_PendingSize = engine::Vector2{600, 360};
  }
  // Only a strip 20 units high at the top drags the window, which leaves the rest to the controls.
  Gui::DragWindow({0, 0, 10000, 20});
}

void LVQualityCheck::DrawDetailWindow(int /*id*/) {
  Gui::BeginRow();
  if (Gui::Button(Format("FPS:{0}", std::to_string(static_cast<int>(m_FPS))), {0, 30})) {
    m_ShowDetailWindow = false;
    m_PendingSize = engine::Vector2{100, 60};
  }
  // The order must match the DetailWindowType values, because the index is cast straight to the
  // enum; a new page also needs the loop bound and the switch below extended.
  static const char* const kPages[] = {"Console", "Memory", "System", "Screen", "Quality", "Environment"};
  for (int i = 0; i < 6; ++i) {
    Gui::SetContentColor(static_cast<int>(m_DetailWindowType) == i ? kFull : kHalf);
    if (Gui::Button(kPages[i], {0, 30})) m_DetailWindowType = static_cast<DetailWindowType>(i);
  }
  Gui::SetContentColor(kFull);
  Gui::EndRow();
  switch (m_DetailWindowType) {
    case DetailWindowType::Console: DrawConsole(); break;
    case DetailWindowType::Memory: DrawMemory(); break;
    case DetailWindowType::System: DrawSystem(); break;
    case DetailWindowType::Screen: DrawScreen(); break;
    case DetailWindowType::Quality: DrawQuality(); break;
    case DetailWindowType::Environment: DrawEnvironment(); break;
  }
  Gui::DragWindow({0, 0, 10000, 20});
}

// Draws the filter row, the list of matching lines and a pane with the selected line in full.
// Clear runs before the counts and rows are read, so the same pass already shows the emptied
// console.
void LVQualityCheck::DrawConsole() {
  PageTitle("Console");
  Gui::BeginRow();
  if (Gui::Button("Clear")) Clear();
  Gui::SetContentColor(m_ShowInfoLog ? kFull : kHalf);
  // The number counts the stored lines of that type, whether or not the filter shows them.
  m_ShowInfoLog = Gui::Toggle(m_ShowInfoLog, Format("Info [{0}]", std::to_string(m_LogTypeCounts["info"])));
  Gui::SetContentColor(m_ShowWarningLog ? kFull : kHalf);
  m_ShowWarningLog = Gui::Toggle(m_ShowWarningLog, Format("Warning [{0}]", std::to_string(m_LogTypeCounts["warning"])));
  Gui::SetContentColor(m_ShowErrorLog ? kFull : kHalf);
  m_ShowErrorLog = Gui::Toggle(m_ShowErrorLog, Format("Error [{0}]", std::to_string(m_LogTypeCounts["error"])));
  Gui::SetContentColor(kFull);
  Gui::EndRow();

  // Only the rows in view are laid out, however many lines are kept.
  const std::vector<int> shown = VisibleLogIndices();
  Gui::BeginScrollView(m_ScrollViewPos_Console, 165);
  const auto [first, end] = Gui::VisibleRows(static_cast<int>(shown.size()), Gui::RowHeight());
  for (int row = first; row < end; ++row) {
    // A row number counts only filtered lines, so it is turned into an index in the full list
    // before use.
    const int index = shown[static_cast<size_t>(row)];
    const LogData& line = m_LogDatas[static_cast<size_t>(index)];
    GuiStyle style;
    style.textColor = TypeColour(line.type);
    Gui::BeginRow();
    const bool selected = m_SelectedLogIndex == index;
    // Only an unselected row that gets switched on changes the selection. Clicking the selected
    // row leaves it selected, and one index means at most one row is marked.
    if (Gui::Toggle(selected, "") && !selected) m_SelectedLogIndex = index;
    Gui::Label("[" + line.type + "]", style);
    Gui::Label("[" + line.time + "]", style);
    Gui::Label(FirstLine(line.message), style);
    Gui::EndRow();
  }
  Gui::EndScrollView();

  Gui::BeginScrollView(m_ScrollViewPos_SelectedLog, 100);
  // Covers both -1 for no selection and an index past the end. The filters are not consulted, so a
  // selected line stays readable here after its type is hidden.
  if (m_SelectedLogIndex >= 0 && m_SelectedLogIndex < static_cast<int>(m_LogDatas.size())) {
    const LogData& line = m_LogDatas[static_cast<size_t>(m_SelectedLogIndex)];
    GuiStyle style;
    style.wrap = true;
    Gui::Label(line.message, style);
    Gui::Label(line.stackTrace, style);
  }
  Gui::EndScrollView();
}

void LVQualityCheck::DrawMemory() {
  PageTitle("Memory");
  // One reading serves all five labels, so the figures belong to the same moment.
  const engine::MemoryFigures m = engine::Diagnostics::Memory();
  Gui::BeginBox();
  Gui::Label(Format("总内存：{0} MB", Mb(m.reserved)));
  Gui::Label(Format("已占用内存：{0} MB", Mb(m.allocated)));
  Gui::Label(Format("空闲中内存：{0} MB", Mb(m.unused)));
  Gui::Label(Format("总对象堆内存：{0} MB", Mb(m.objectHeapTotal)));
  Gui::Label(Format("已占用对象堆内存：{0} MB", Mb(m.objectHeapUsed)));
  Gui::EndBox();
  Gui::BeginRow();
  if (Gui::Button("卸载未使用的资源")) engine::Diagnostics::UnloadUnusedAssets();
  if (Gui::Button("使用GC垃圾回收")) engine::Diagnostics::ReleaseFreedMemory();
  Gui::EndRow();
}

void LVQualityCheck::DrawSystem() {
  PageTitle("System");
  // Read once: the kernel's files do not change while the app runs.
  if (!m_SystemInfo) m_SystemInfo = platform::ReadSystemInfo(engine::Engine::Options().data_dir);
  const platform::SystemInfo& info = *m_SystemInfo;
  Gui::BeginScrollView(m_ScrollViewPos_System, 200);
  Gui::Label(Format("操作系统：{0}", info.operatingSystem));
  Gui::Label(Format("系统内存：{0} MB", std::to_string(info.systemMemoryMb)));
  Gui::Label(Format("处理器：{0}", info.processorType));
  Gui::Label(Format("处理器数量：{0}", std::to_string(info.processorCount)));
  Gui::Label(Format("显卡：{0}", info.graphicsDeviceName));
  Gui::Label(Format("显卡类型：{0}", info.graphicsDeviceType));
  Gui::Label(Format("显存：{0} MB", std::to_string(info.graphicsMemoryMb)));
  Gui::Label(Format("显卡标识：{0}", std::to_string(info.graphicsDeviceId)));
  Gui::Label(Format("显卡供应商：{0}", info.graphicsDeviceVendor));
  Gui::Label(Format("显卡供应商标识码：{0}", std::to_string(info.graphicsDeviceVendorId)));
  Gui::Label(Format("设备模式：{0}", info.deviceModel));
  Gui::Label(Format("设备名称：{0}", info.deviceName));
  Gui::Label(Format("设备类型：{0}", info.deviceType));
  Gui::Label(Format("设备标识：{0}", info.deviceUniqueIdentifier));
  Gui::EndScrollView();
}

void LVQualityCheck::DrawScreen() {
  PageTitle("Screen");
  Gui::BeginBox();
  char dpi[32];
  std::snprintf(dpi, sizeof dpi, "%g", static_cast<double>(engine::Diagnostics::Dpi()));
  Gui::Label(Format("DPI：{0}", dpi));
  Gui::Label(Format("分辨率：{0}", engine::Diagnostics::ResolutionText()));
  Gui::EndBox();
  // Asks for the opposite of the current mode, so one button both enters and leaves full screen.
  if (Gui::Button("全屏")) engine::Diagnostics::SetFullScreen(!engine::Diagnostics::FullScreen());
}

void LVQualityCheck::DrawQuality() {
  PageTitle("Quality");
  const auto& names = engine::Diagnostics::QualityNames();
  const int level = engine::Diagnostics::QualityLevel();
  // With six names, level 0 gets the lowest mark, level 5 the highest and those between none; with
  // a single name the lowest mark wins, as it is tested first.
  const std::string mark = level == 0 ? "[最低]" : level == static_cast<int>(names.size()) - 1 ? "[最高]" : "";
  Gui::BeginBox();
  std::string line = "图形质量：" + names[static_cast<size_t>(level)] + " " + mark;
  Gui::Label(line);
  Gui::EndBox();
  Gui::BeginRow();
  // Both buttons step from the level read at the top of this pass, so the label shows a change
  // from the next pass on.
  if (Gui::Button("降低一级图形质量")) engine::Diagnostics::SetQualityLevel(level - 1);
  if (Gui::Button("提升一级图形质量")) engine::Diagnostics::SetQualityLevel(level + 1);
  Gui::EndRow();
}

void LVQualityCheck::DrawEnvironment() {
  PageTitle("Environment");
  // Held by reference and read on each pass, so nothing about the app's identity is stored in the
  // overlay.
  const engine::AppIdentity& app = engine::Diagnostics::Identity();
  Gui::BeginBox();
  Gui::Label(Format("productName：{0}", app.productName));
  Gui::Label(Format("identifier：{0}", app.identifier));
  Gui::Label(Format("version：{0}", app.version));
  Gui::Label(Format("engineVersion：{0}", std::string(engine::BuildVersion())));
  Gui::Label(Format("companyName：{0}", app.companyName));
  Gui::EndBox();
  if (Gui::Button("退出程序")) engine::Diagnostics::Quit();
}
