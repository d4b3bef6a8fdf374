/*
 * Animates a menu item with two stored sequences and a one-off one. The press sequence scales the
 * parent, forward on press and backwards on release; the selection sequence is rewound and
 * replayed for each selection. Deselection does not reverse the selection sequence: it builds a
 * new, shorter one that returns the parts to the heights recorded when the selection sequence was
 * built. Stored sequences are built on first need, and parts missing from the template are left
 * out.
 */
#include "ui/MenuItemTween.h"

#include <utility>

#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/core/type_registry.h"
#include "engine/io/codec/json_math.h"
#include "engine/tween/tween_shortcuts.h"

using engine::Ease;
using engine::Transform;
using engine::Tween;
using engine::TweenManager;
namespace tweens = engine::tweens;

namespace {

// Selection timings that do not follow m_tweenTime.
constexpr float kBtnRegrowAt = 0.16f;
constexpr float kImgFadeAt = 0.08f;
constexpr float kImgFadeTime = 0.24f;
// With m_tweenTime at 0.3 the background grows until 0.2, swells from 0.22 to 0.27 and settles by
// 0.32. An m_tweenTime above 0.32 would make the first leg run into the swell.
constexpr float kBgBumpAt = 0.22f;
constexpr float kBgSettleAt = 0.27f;
constexpr float kBgBumpTime = 0.05f;
constexpr float kBgEarlyEnd = 0.1f;  // the background's first leg ends this much before the others
// Deselection.
constexpr float kResetTime = 0.2f;
constexpr float kResetImgFadeTime = 0.14f;
// Looks.
constexpr float kBtnPressedScale = 0.8f;
constexpr float kEnableLift = 10.f;
constexpr float kChoosedImgLift = 23.f;
constexpr float kDisableLift = 5.f;
constexpr float kDisableSelectedScale = 1.2f;
constexpr float kTextSelectedScale = 1.08f;
constexpr float kBgBumpScale = 1.08f;
// The scale from which either root comes in: enabel_root on selection, disable_root on
// deselection. It is also the scale to which enabel_root shrinks before it is switched off.
constexpr float kHiddenRootScale = 0.77f;
constexpr float kBgHiddenScale = 0.5f;

// Null for an empty handle. Callers pass the null on to the tween shortcuts and leave it to
// InsertIf to drop whatever comes back inactive.
Transform* TransformOf(const engine::Handle<engine::SceneObject>& h) {
  engine::SceneObject* o = h.Get();
  return o ? o->transform() : nullptr;
}
template <class C>
Transform* TransformOf(const engine::Handle<C>& h) {
  C* c = h.Get();
  return c ? c->transform() : nullptr;
}

// Inserts a tween when its target exists (template references are optional).
void InsertIf(Tween& s, float at, Tween t) {
  if (t.is_active()) s.insert(at, t);
}

void SetAlpha(engine::Graphic* g, float a) {
  if (!g) return;
  engine::Color c = g->color();
  c.a = a;
  g->set_color(c);
}

void SetScale(Transform* t, float k) {
  if (t) t->SetLocalScale({k, k, k});
}

float LocalY(Transform* t) { return t ? t->localPosition().y : 0.f; }

}  // namespace

// A play call may come before Start and build the sequence itself; building a second one would
// record heights from an item already in motion.
void MenuItemTween::Start() {
  if (!m_AmplifySequence.is_active()) InitAmplifyScaleTween();
}

void MenuItemTween::OnDestroy() {
  m_AmplifySequence.kill();
  m_feendBack.kill();
}

// Builds the press sequence on first use and binds it to the parent found then; later calls reuse
// it for as long as it is active.
bool MenuItemTween::InitFeedBackTween() {
  if (m_feendBack.is_active()) return true;
  Transform* parent = transform()->parent();
  if (!parent) {
    // Each press and release comes through here, so the flag limits the warning to one per
    // component.
    if (!m_ReportedNoParent) {
      m_ReportedNoParent = true;
      LOG_WARNING("MenuItemTween on \"" + sceneObject()->name() + "\": no parent to scale; no press feedback");
    }
    return false;
  }
  m_feendBack = TweenManager::sequence();
  // The sequence has to outlive its end, because the release plays this same one backwards.
  m_feendBack.set_target(tweens::TargetOf(parent)).set_auto_kill(false);
  m_feendBack.insert(0.f, tweens::scale(parent, kPressScale, kPressTime));
  m_feendBack.pause();
  return true;
}

// Without a parent to scale, finish is dropped uncalled.
void MenuItemTween::ClickFeedBackTween(Callback finish) {
  if (!InitFeedBackTween()) return;
  m_feendBack.on_complete([finish = std::move(finish)] {
    if (finish) finish();
  });
  m_feendBack.play_forward();
}

void MenuItemTween::ResetFeedBackTween(Callback finish) {
  if (!InitFeedBackTween()) return;
  // Backward play ends at the start of the sequence, so finish hangs on the rewind event and not
  // on completion.
  m_feendBack.on_rewind([finish = std::move(finish)] {
    if (finish) finish();
  });
  m_feendBack.play_backwards();
}

// Records the rest heights and builds the selection sequence around them. The moves go to absolute
// heights, so the item must be at rest when this runs: an enabel_root resting at y 4 gets the
// target 14, and if it were read while lifted, both the target and the later return height would
// be too high.
void MenuItemTween::InitAmplifyScaleTween() {
  Transform* btn = TransformOf(btn_root);
  Transform* enable = TransformOf(enabel_root);
  Transform* disable = TransformOf(disable_root);
  Transform* choosed = TransformOf(choosedImg);
  Transform* bg = TransformOf(chooseImgBg);
  Transform* label = TransformOf(text);
  orginalEableRootPosY = LocalY(enable);
  orginalDisableRootPosY = LocalY(disable);
  orginalChoosedImgPosY = LocalY(choosed);

  // With the default 0.3 the lifts end at 0.3, but the sequence lasts until 0.32, when the fade of
  // choosedImg (0.08 + 0.24) and the settling of the background (0.27 + 0.05) end.
  const float t = m_tweenTime;
  Tween s = TweenManager::sequence();
  s.set_target(tweens::TargetOf(this)).set_auto_kill(false);
  // The button takes half of m_tweenTime each way: with 0.3 it shrinks until 0.15 and regrows from
  // 0.16 to 0.31.
  InsertIf(s, 0.f, tweens::scale(btn, kBtnPressedScale, t * 0.5f).set_ease(Ease::OutQuad));
  InsertIf(s, kBtnRegrowAt, tweens::scale(btn, 1.f, t * 0.5f).set_ease(Ease::OutQuad));
  InsertIf(s, 0.f, tweens::local_move_y(enable, orginalEableRootPosY + kEnableLift, t).set_ease(Ease::OutQuad));
  InsertIf(s, 0.f, tweens::scale(enable, 1.f, t).set_ease(Ease::OutQuad));
  InsertIf(s, kImgFadeAt, tweens::fade(choosedImg.Get(), 1.f, kImgFadeTime).set_ease(Ease::OutQuad));
  InsertIf(s, 0.f, tweens::local_move_y(choosed, orginalChoosedImgPosY + kChoosedImgLift, t).set_ease(Ease::OutQuad));
  InsertIf(s, 0.f, tweens::local_move_y(disable, orginalDisableRootPosY + kDisableLift, t).set_ease(Ease::OutQuad));
  InsertIf(s, 0.f, tweens::scale(disable, kDisableSelectedScale, t).set_ease(Ease::OutQuad));
  InsertIf(s, 0.f, tweens::fade(normalImg.Get(), 0.f, kImgFadeTime).set_ease(Ease::OutQuad));
  InsertIf(s, 0.f, tweens::color(text.Get(), choosedColor, t));
  InsertIf(s, 0.f, tweens::scale(label, kTextSelectedScale, t));
  InsertIf(s, 0.f, tweens::scale(bg, 1.f, t - kBgEarlyEnd));
  InsertIf(s, kBgBumpAt, tweens::scale(bg, kBgBumpScale, kBgBumpTime));
  InsertIf(s, kBgSettleAt, tweens::scale(bg, 1.f, kBgBumpTime).set_ease(Ease::OutQuad));
  // Start builds this before any selection, so it must wait for PlayAmplifyScaleTween.
  s.pause();
  m_AmplifySequence = s;
}

// Puts the parts into their unselected starting look, then runs the stored sequence from its
// beginning.
void MenuItemTween::PlayAmplifyScaleTween(Callback /*finish*/) {
  if (engine::Text* label = text.Get()) label->set_color(nomalColor);
  // A finished deselection leaves enabel_root inactive, so it has to be switched on again to be
  // seen.
  if (engine::SceneObject* o = enabel_root.Get()) o->SetActive(true);
  if (engine::SceneObject* o = disable_root.Get()) o->SetActive(true);
  SetAlpha(choosedImg.Get(), 0.f);
  SetAlpha(normalImg.Get(), 1.f);
  SetScale(TransformOf(chooseImgBg), kBgHiddenScale);
  SetScale(TransformOf(enabel_root), kHiddenRootScale);
  if (!m_AmplifySequence.is_active()) InitAmplifyScaleTween();
  // After an earlier selection the sequence stands at its end, where playing forward would have
  // nothing left to show.
  m_AmplifySequence.rewind();
  m_AmplifySequence.play_forward();
}

void MenuItemTween::PlayResetScaleTween(Callback /*finish*/) {
  SetScale(TransformOf(disable_root), kHiddenRootScale);
  // Building also records the rest heights used below; without it the moves would head for the
  // initial 0.
  if (!m_AmplifySequence.is_active()) InitAmplifyScaleTween();
  Transform* btn = TransformOf(btn_root);
  Transform* enable = TransformOf(enabel_root);
  Transform* disable = TransformOf(disable_root);
  Transform* choosed = TransformOf(choosedImg);
  Tween s = TweenManager::sequence();
  s.set_target(tweens::TargetOf(this));
  InsertIf(s, 0.f, tweens::scale(btn, 1.f, kResetTime).set_ease(Ease::OutQuad));
  InsertIf(s, 0.f, tweens::local_move_y(enable, orginalEableRootPosY, kResetTime).set_ease(Ease::OutQuad));
  InsertIf(s, 0.f, tweens::scale(enable, kHiddenRootScale, kResetTime).set_ease(Ease::OutQuad));
  // This fade runs from 0.08 to 0.22, past the 0.2 at which the moves and scales end, so it sets
  // the moment of completion.
  InsertIf(s, kImgFadeAt, tweens::fade(choosedImg.Get(), 0.f, kResetImgFadeTime).set_ease(Ease::OutQuad));
  InsertIf(s, 0.f, tweens::local_move_y(choosed, orginalChoosedImgPosY, kResetTime).set_ease(Ease::OutQuad));
  InsertIf(s, 0.f, tweens::local_move_y(disable, orginalDisableRootPosY, kResetTime).set_ease(Ease::OutQuad));
  InsertIf(s, 0.f, tweens::scale(disable, 1.f, kResetTime).set_ease(Ease::OutQuad));
  InsertIf(s, 0.f, tweens::fade(normalImg.Get(), 1.f, kResetImgFadeTime).set_ease(Ease::OutQuad));
  InsertIf(s, 0.f, tweens::color(text.Get(), nomalColor, kResetTime));
  InsertIf(s, 0.f, tweens::scale(TransformOf(text), 1.f, kResetTime));
  InsertIf(s, 0.f, tweens::scale(TransformOf(chooseImgBg), kBgHiddenScale, kResetTime));
  // The callback holds a handle and checks it, since the object may be gone by the time the
  // sequence ends.
  engine::Handle<engine::SceneObject> enableRoot = enabel_root;
  // enabel_root stays active until everything has ended, so that its shrinking and fading remain
  // visible.
  s.on_complete([enableRoot] {
    if (engine::SceneObject* o = enableRoot.Get()) o->SetActive(false);
  });
}

// A repeated call finds the name already registered and changes nothing.
void RegisterMenuItemTweenType() {
  if (engine::TypeRegistry::Find("MenuItemTween")) return;
  engine::TypeRegistry::Register<MenuItemTween>("MenuItemTween")
      .Field("btn_root", &MenuItemTween::btn_root)
      .Field("enabel_root", &MenuItemTween::enabel_root)
      .Field("disable_root", &MenuItemTween::disable_root)
      .Field("choosedImg", &MenuItemTween::choosedImg)
      .Field("chooseImgBg", &MenuItemTween::chooseImgBg)
      .Field("normalImg", &MenuItemTween::normalImg)
      .Field("text", &MenuItemTween::text)
      .Field("m_tweenTime", &MenuItemTween::m_tweenTime)
      .Field("choosedColor", &MenuItemTween::choosedColor)
      .Field("nomalColor", &MenuItemTween::nomalColor);
}
