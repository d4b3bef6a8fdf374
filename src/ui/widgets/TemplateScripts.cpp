/*
 * Turns loading rings, opens links, follows another object's position and reports picture clicks.
 * The two click scripts subscribe in Awake to the Button on their own object; without one, no
 * click reaches them. Handles are resolved again at each use, and an empty one just skips its
 * step.
 */
#include "ui/widgets/TemplateScripts.h"

#include "engine/canvas/selectable.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/tween/tween_shortcuts.h"
#include "framework/hubs/UIBridge.h"
#include "platform/url_opener.h"

void loading_Img::Update() {
  const float dt = static_cast<float>(engine::Time::Delta());
  rotateTime_small += dt;
  rotateTime_big += dt;
  // Each frame's turn replaces the last one's, so a ring never carries a pile of tweens.
  if (engine::Image* small = image_middle.Get()) {
    engine::tweens::kill(small->transform());
    engine::tweens::local_rotate(small->transform(), {0.f, 0.f, -50.f * rotateTime_small}, 0.3f);
  }
  if (engine::Image* big = image_big.Get()) {
    engine::tweens::kill(big->transform());
    engine::tweens::local_rotate(big->transform(), {0.f, 0.f, -30.f * rotateTime_big}, 0.3f);
  }
  // The target angle grows with the counter, so a ring restarts after one full turn: the small one
  // past 7.2 s (50 * 7.2 = 360), the big one past 12 s (30 * 12 = 360).
  if (50.f * rotateTime_small > 360.f) rotateTime_small = 0.f;
  if (30.f * rotateTime_big > 360.f) rotateTime_big = 0.f;
}

void OnJumpLink::Awake() {
  if (auto* b = sceneObject()->GetComponent<engine::Button>()) b->on_click.Add(this, &OnJumpLink::OnClick);
}

void OnJumpLink::OnClick() {
  if (Link.empty()) return;
  platform::UrlOpener::Get().Open(Link);
}

void dialogPos::LateUpdate() {
  if (engine::SceneObject* root = dialogPosRootGo.Get()) transform()->SetPosition(root->transform()->position());
}

void MinePrafabs::Awake() {
  likeColor = {80 / 255.f, 80 / 255.f, 80 / 255.f, 1.f};
  if (engine::Image* like = likeImg.Get()) like->set_color(likeColor);
  if (auto* b = sceneObject()->GetComponent<engine::Button>()) b->on_click.Add(this, &MinePrafabs::OnClick);
}

void MinePrafabs::OnClick() {
  // The lambda refers to this local copy, so it has to run before OnClick returns.
  const std::string pic = _index;
  RaiseEvent(UIBridge::onPictureItemClick, [&pic](PictureItemClickArgs& a) {
    a.picName = pic;
    a.iPicItem = nullptr;
    a.viewType = PicViewType::MyPaint;
    a.isNeedWatchVideoToUnlockPic = false;
  });
}
