#pragma once

#include <functional>
#include <optional>
#include <string>

#include "devtools/log/LorviDebug.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/selectable.h"
#include "engine/canvas/text.h"
#include "engine/core/behaviour.h"
#include "engine/core/handle.h"

// One row of the log window: the line's time and text in the colour of its type.
class LV_LogText : public engine::Behaviour {
 public:
  engine::Handle<engine::Text> lb_log;
  engine::Handle<engine::Button> btn;
  int m_index = -1;
  std::optional<LV_LogData> m_logData;
  std::function<void(LV_LogText&)> btnHandler;
  bool m_isInit = false;

  // Once: the row button calls btnHandler; pivot and anchors top-left, scale 1.
  void Init();
  void RefreshData(const LV_LogData& data);
  // Also stores the index and names the row after it.
  void RefreshData(int index, const LV_LogData& data);
  void Clear();

  int index() const { return m_index; }
  float textHeight() const;
  engine::RectTransform* rectTransform();
  const LV_LogData* logData() const { return m_logData ? &*m_logData : nullptr; }

  // "[hh:mm:ss] text" on a 12-hour clock, and the colour of the line's type.
  static std::string RowText(const LV_LogData& data);
  static engine::Color TypeColour(engine::LogType type);

 private:
  engine::Handle<engine::RectTransform> m_rectTransform;
};
