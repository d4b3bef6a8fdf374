/*
 * Looks up the star's image and button on its own object when the window initialises, and passes a
 * tap to BtnHandler with the star itself, so one handler can serve several stars.
 */
#include "app_shell/windows/StarItem.h"

#include "engine/core/scene_object.h"
#include "engine/core/type_registry.h"

void StarItem::OnWindowInit() {
  _image = engine::Handle<engine::Image>(sceneObject()->GetComponent<engine::Image>());
  _btn = engine::Handle<engine::Button>(sceneObject()->GetComponent<engine::Button>());
  if (engine::Button* btn = _btn.Get()) {
    engine::Handle<StarItem> self(this);
    btn->on_click.Add([self] {
      if (StarItem* item = self.Get()) item->__OnBtnClick();
    });
  }
}

void StarItem::__OnBtnClick() {
  if (BtnHandler) BtnHandler(this);
}

void StarItem::RegisterType() {
  if (!engine::TypeRegistry::Find("StarItem")) engine::TypeRegistry::Register<StarItem>("StarItem");
}
