#pragma once

#include "engine/canvas/selectable.h"
#include "engine/core/behaviour.h"
#include "engine/core/handle.h"

// The find-more button of the social-page category's last cell; its tap does nothing in this version.
class LV_FBMore : public engine::Behaviour {
 public:
  engine::Handle<engine::Button> findMoreBtn;
  void Start() override { SetBtn(); }
  void SetBtn();
  void FaceBookFindMoreOnClick() {}
};
