/*
 * Updates a hint badge's text and image and plays a flying text for a change of value. PlayEffect
 * picks the sign and direction, and Fly resets the text object, then runs a hold, a move and a
 * fade as one sequence. OnWindowInit finds the canvas group used for the fade; without a group the
 * text moves but does not fade.
 */
#include "ui/widgets/HelpTool.h"

#include <cstdlib>
#include <string>

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/tween/tween_shortcuts.h"

void HelpTool::OnWindowInit() {
  if (engine::RectTransform* t = aniTextGo.Get())
    _aniTextGo_canvasGroup = t->sceneObject()->GetComponent<engine::CanvasGroup>();
}

void HelpTool::OnWindowBeforeShow(const LV_WindowParamPtr&) {
  if (engine::RectTransform* t = aniTextGo.Get()) t->sceneObject()->SetActive(false);
}

void HelpTool::SetTipText(const std::string& text) {
  if (engine::Text* t = tipText.Get()) t->set_text(text);
}
void HelpTool::SetTipTextActive(bool active) {
  if (engine::Text* t = tipText.Get()) t->sceneObject()->SetActive(active);
}
void HelpTool::SetTipImageActive(bool active) {
  if (engine::Image* i = tipImage.Get()) i->sceneObject()->SetActive(active);
}

void HelpTool::PlayEffect(int oldValue, int newValue, std::function<void()> onFinish) {
  if (oldValue == newValue) return;
  // From 3 to 5 shows "+2" rising from -160 to -120; from 5 to 4 shows "-1" falling from -120 to
  // -160.
  if (newValue > oldValue) Fly("+", kRiseLowY, kRiseHighY, newValue - oldValue, std::move(onFinish));
  else Fly("-", kRiseHighY, kRiseLowY, oldValue - newValue, std::move(onFinish));
}

void HelpTool::Fly(const char* sign, float fromY, float toY, int difference, std::function<void()> onFinish) {
  engine::RectTransform* go = aniTextGo.Get();
  // With nothing to animate, the caller's follow-up still runs, at once.
  if (!go) {
    if (onFinish) onFinish();
    return;
  }
  go->sceneObject()->SetActive(true);
  if (engine::Text* s = signText.Get()) s->set_text(sign);
  if (engine::Text* n = numText.Get()) n->set_text(std::to_string(std::abs(difference)));
  const engine::Vector3 p = go->transform()->localPosition();
  go->transform()->SetLocalPosition({p.x, fromY, p.z});
  engine::CanvasGroup* group = _aniTextGo_canvasGroup.Get();
  // An earlier flight may have left the group faded out.
  if (group) group->alpha = 1.f;
  engine::tweens::kill(go->transform());
  engine::Tween seq = engine::TweenManager::sequence();
  // One second of hold, then half a second in which move and fade run together.
  seq.append_interval(1.f);
  seq.append(engine::tweens::local_move_y(go->transform(), toY, 0.5f));
  if (group) seq.join(engine::tweens::fade(group, 0.f, 0.5f));
  // Ties the whole sequence to the transform, so the kill at the start of the next flight can find
  // it.
  seq.set_target(engine::tweens::TargetOf(go->transform()));
  engine::Handle<engine::RectTransform> target(go);
  seq.on_complete([target, onFinish = std::move(onFinish)] {
    if (engine::RectTransform* t = target.Get()) t->sceneObject()->SetActive(false);
    if (onFinish) onFinish();
  });
}
