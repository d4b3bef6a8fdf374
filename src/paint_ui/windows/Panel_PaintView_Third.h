#pragma once

#include <string>
#include <vector>

#include "engine/canvas/selectable.h"
#include "engine/canvas/text.h"
#include "engine/core/handle.h"
#include "engine/core/scoped_connection.h"
#include "ui/LV_AWindow.h"

// The paint screen in its least form: the back button and key, the painted percentage and the two ways out (back,
// and the finish, which opens the finish panel first). The colour strip, the tools and the offers come with the
// paint screen itself; until then each show says so in the log.
class Panel_PaintView_Third : public LV_AWindow {
 public:
  engine::Handle<engine::Button> btn_back;
  engine::Handle<engine::Text> m_progressText;

  const std::string& picName() const { return m_picName; }

 protected:
  void OnInitProperty(UIWindowProperty& property) override;
  void OnBeforeShow(const LV_WindowParamPtr& showData) override;
  void OnAfterShow(const LV_WindowParamPtr& showData) override;
  void OnBeforeHide(const LV_WindowParamPtr& hideData) override;
  void OnClickButton(engine::SceneObject* button) override;
  void OnAndroidBackDown() override;
  void OnDestroyWindow() override;

 private:
  void CalProgress();
  void Exit(bool isClickBack);

  std::string m_picName;
  bool m_leaving = false;
  std::vector<engine::ScopedConnection> m_connections;
};
