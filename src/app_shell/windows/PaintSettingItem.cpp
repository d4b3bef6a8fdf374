/*
 * Keeps one switch row's state, its two images and its tap in step. Awake wires the button, and a
 * tap flips the state before telling the owner.
 */
#include "app_shell/windows/PaintSettingItem.h"

#include "engine/core/scene_object.h"
#include "engine/core/type_registry.h"

void PaintSettingItem::Awake() {
  engine::Button* button = btn.Get();
  if (!button) return;
  // A handle lets a click that outlives the row do nothing.
  engine::Handle<PaintSettingItem> self(this);
  button->on_click.Add([self] {
    if (PaintSettingItem* item = self.Get()) item->__OnBtnClick();
  });
}

void PaintSettingItem::__SetStatus(bool status) {
  m_status = status;
  if (engine::Image* on = img_enable.Get()) on->sceneObject()->SetActive(status);
  if (engine::Image* off = img_disable.Get()) off->sceneObject()->SetActive(!status);
}

void PaintSettingItem::__OnBtnClick() {
  // Updated first, so the handler receives the new state: a tap on an off row passes true.
  __SetStatus(!m_status);
  if (btnHandler) btnHandler(m_status);
}

void PaintSettingItem::RegisterType() {
  if (!engine::TypeRegistry::Find("PaintSettingItem"))
    engine::TypeRegistry::Register<PaintSettingItem>("PaintSettingItem")
        .Field("btn", &PaintSettingItem::btn)
        .Field("icon", &PaintSettingItem::icon)
        .Field("title", &PaintSettingItem::title)
        .Field("img_enable", &PaintSettingItem::img_enable)
        .Field("img_disable", &PaintSettingItem::img_disable);
}
