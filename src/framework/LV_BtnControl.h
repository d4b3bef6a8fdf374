#pragma once

#include <vector>

#include "engine/canvas/selectable.h"
#include "engine/core/handle.h"
#include "framework/SceneSingleton.h"

// The click-interval guard: a button handed to it is made non-interactable and becomes interactable again once its
// interval (scaled seconds) has passed. One entry per button; adding a button again restarts its wait.
class LV_BtnControl : public SceneSingleton<LV_BtnControl> {
 public:
  struct BtnItem {
    engine::Handle<engine::Button> btn;
    float timer = 0.f;       // seconds elapsed
    float interval = 0.f;    // seconds to wait
    bool waitClear = false;  // kept for the record's shape; never used
  };

  // A null button (or a guard not initialised yet) is ignored.
  void AddClickInterval(engine::Button* button, float interval);
  const std::vector<BtnItem>* btnList() const { return m_btnListInit ? &m_btnList : nullptr; }

  void Update() override;

 protected:
  void OnInit() override;

 private:
  std::vector<BtnItem> m_btnList;
  bool m_btnListInit = false;
};
