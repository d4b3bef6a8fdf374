/*
 * Averages the frame rate over stretches of at least timeInterval seconds and draws it as a label.
 * Update turns successive real-time readings into a delta and passes it to UpdateFPS, which
 * accumulates frames and time until a stretch is complete. OnGui draws the last completed result,
 * so the label reads 0.0 until the first stretch ends.
 */
#include "devtools/tools/LVFPS.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/core/time.h"
#include "engine/gui/gui.h"
#include "engine/render/render_target.h"

LVFPS::LVFPS() {
  m_GuiStyle.fontSize = 40;
  m_GuiStyle.textColor = engine::Color(1, 0, 0, 1);
  m_GuiStyle.background = false;
  m_GuiStyle.alignment = engine::TextAnchor::UpperLeft;
}

void LVFPS::UpdateFPS(float deltaTime) {
  m_FramesCount += 1;
  m_FpsTimer += deltaTime;
  if (m_FpsTimer >= timeInterval) {
    // Dividing by the time really elapsed keeps the average right when a frame overshoots the
    // interval: 30 frames in 0.6 s give 50. The lower bound prevents division by zero if
    // timeInterval is set to 0.
    m_Fps = static_cast<float>(m_FramesCount) / std::max(m_FpsTimer, 0.0001f);
    m_FpsTimer = 0;
    m_FramesCount = 0;
  }
}

std::string LVFPS::Text() const {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.1f", static_cast<double>(m_Fps));
  return std::string("FPS: ") + buf;
}

engine::GuiRect LVFPS::LabelRect(int screenWidth) {
  return {static_cast<float>(screenWidth) - 180.f, 0.f, 100.f, 50.f};
}

void LVFPS::Update() {
  const auto now = static_cast<float>(engine::Time::Real());
  // The first call takes its own time as the previous one, so its delta is 0 rather than the whole
  // time since startup.
  if (!m_HasLastTime) {
    m_HasLastTime = true;
    m_LastRealTimeSinceStartup = now;
  }
  m_RealDeltaTime = now - m_LastRealTimeSinceStartup;
  m_LastRealTimeSinceStartup = now;
  UpdateFPS(m_RealDeltaTime);
}

void LVFPS::OnGui() { engine::Gui::Label(LabelRect(engine::ScreenTarget::width()), Text(), m_GuiStyle); }
