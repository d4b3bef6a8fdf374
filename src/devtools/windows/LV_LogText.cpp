/*
 * Formats one log line into a text component and reports the height that text needs, which the
 * list uses to place rows. Init has to run before a row is positioned, and RefreshData may then be
 * called repeatedly as the row is recycled. Clear drops the line but keeps the index and active
 * state.
 */
#include "devtools/windows/LV_LogText.h"

#include <cstdio>

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"

std::string LV_LogText::RowText(const LV_LogData& data) {
  // Hours 0 and 12 both give remainder 0 and are written as 12, while 15 becomes 03.
  int hour = data.dateTime.Hour() % 12;
  if (hour == 0) hour = 12;
  char time[16];
  std::snprintf(time, sizeof time, "%02d:%02d:%02d", hour, data.dateTime.Minute(), data.dateTime.Second());
  return std::string("[") + time + "] " + data.text;
}

engine::Color LV_LogText::TypeColour(engine::LogType type) {
  switch (type) {
    case engine::LogType::Error: return {1, 0, 0, 1};
    case engine::LogType::Assert: return {0, 1, 1, 1};
    case engine::LogType::Warning: return {1, 0.92156863f, 0.015686275f, 1};
    case engine::LogType::Log: return {1, 1, 1, 1};
    case engine::LogType::Exception: return {1, 0, 0, 1};
  }
  // Reached only for a value outside the enumerators, which is shown in white like a plain log
  // line.
  return {1, 1, 1, 1};
}

engine::RectTransform* LV_LogText::rectTransform() {
  if (!m_rectTransform) m_rectTransform = sceneObject()->GetComponent<engine::RectTransform>();
  return m_rectTransform.Get();
}

void LV_LogText::Init() {
  // A second pass would add another click listener, and one click would then call btnHandler
  // twice.
  if (m_isInit) return;
  m_isInit = true;
  if (engine::Button* b = btn.Get()) {
    b->on_click.Add([this] {
      if (btnHandler) btnHandler(*this);
    });
  }
  if (engine::RectTransform* rt = rectTransform()) {
    // With pivot and anchors at the top-left, the anchored y is the row's top edge, which the
    // list's position arithmetic relies on.
    rt->set_pivot({0, 1});
    rt->set_anchors({0, 1}, {0, 1});
    rt->transform()->SetLocalScale({1, 1, 1});
  }
}

void LV_LogText::RefreshData(const LV_LogData& data) {
  m_logData = data;
  if (engine::Text* t = lb_log.Get()) {
    t->set_text(RowText(data));
    t->set_color(TypeColour(data.type));
  }
  sceneObject()->SetActive(true);
}

void LV_LogText::RefreshData(int index, const LV_LogData& data) {
  m_index = index;
  sceneObject()->SetName(std::to_string(index));
  RefreshData(data);
}

void LV_LogText::Clear() {
  m_logData.reset();
  if (engine::Text* t = lb_log.Get()) t->set_text("");
}

float LV_LogText::textHeight() const {
  const engine::Text* t = lb_log.Get();
  return t ? t->preferred_height() : 0.f;
}
