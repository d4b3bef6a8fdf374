/*
 * Binds one grid cell to a story page and keeps its picture in step with that binding. SetItem
 * blanks the cell, raises the binding serial and starts a load, whose callback paints the texture
 * only while the serial it captured is still the current one. ItemInitSet wires the tap a single
 * time, and a tap that passes its checks raises the story click event with the bound page.
 */
#include "daily_story_events/stories/LV_GushiImgItem.h"

#include "content/catalogue/DataHelper.h"
#include "content/configuration/ConfigSections.h"
#include "framework/hubs/HubEvent.h"
#include "framework/hubs/UIBridge.h"
#include "storage/LV_PicExtension.h"

namespace {

void Show(engine::SceneObject* o, bool shown) {
  if (o && o->ActiveSelf() != shown) o->SetActive(shown);
}

}  // namespace

void LV_GushiImgItem::ItemInitSet() {
  if (m_initSet) return;
  m_initSet = true;
  if (engine::Button* b = totalBtn.Get()) {
    // The handler keeps a handle instead of a raw pointer and resolves it at each tap, so a tap
    // that outlives the cell does nothing.
    engine::Handle<LV_GushiImgItem> self(this);
    b->on_click.Add([self] {
      if (LV_GushiImgItem* cell = self.Get()) cell->OnClickTotalBtn();
    });
  }
}

void LV_GushiImgItem::SetItem(const StoryItemConfig* info) {
  config = info;
  // Raised for a null page too. Bind page A (serial 1), then page B (serial 2): A's late texture
  // still carries 1, differs from 2 and is dropped.
  const int serial = ++m_bindSerial;
  Show(loading.Get(), true);
  engine::RawImage* view = pic.Get();
  if (view) {
    Show(view->sceneObject(), false);
    LV_PicExtension::SetTexture(view, nullptr);
  }
  if (!info) {
    Show(finishTag.Get() ? finishTag->sceneObject() : nullptr, false);
    return;
  }
  if (view) {
    engine::Handle<LV_GushiImgItem> self(this);
    LV_PicExtension::LoadPictureSmart(view, info->picNameID, PicSourceType::Story_Net,
                                      [self, serial](engine::Texture2DPtr texture, PicTextureType) {
                                        LV_GushiImgItem* cell = self.Get();
                                        // A null texture also ends here, which leaves the spinner
                                        // on and the picture hidden.
                                        if (!cell || !texture || cell->m_bindSerial != serial) return;
                                        engine::RawImage* v = cell->pic.Get();
                                        if (!v) return;
                                        Show(cell->loading.Get(), false);
                                        Show(v->sceneObject(), true);
                                        LV_PicExtension::SetTexture(v, texture);
                                      });
  }
  if (engine::RectTransform* mark = finishTag.Get()) {
    Show(mark->sceneObject(), false);
    if (DataHelper::IsPictureHasFinished(info->picNameID)) Show(mark->sceneObject(), true);
  }
}

std::string LV_GushiImgItem::GetPicName() const { return config ? config->picNameID : std::string(); }

void LV_GushiImgItem::OnClickTotalBtn() {
  if (!UIBridge::onStoryPicClick.HasHandlers()) return;
  engine::RawImage* view = pic.Get();
  if (!view || !view->sceneObject()->ActiveInHierarchy() || !view->texture()) return;
  // Comes after the other checks, so a tap on a cell without its picture never reaches the shared
  // cool-down.
  if (!DataHelper::CheckAndSetClickGolalCD()) return;
  RaiseEvent(UIBridge::onStoryPicClick, [&](StoryPicClickArgs& a) {
    a.itemConfig = config;
    a.iPicItem = this;
    a.clickViewType = StoryPicClickArgs::StoryPicViewType::detail;
  });
}

engine::RectTransform* LV_GushiImgItem::GetPictureRectTransform() {
  engine::RawImage* view = pic.Get();
  return view ? view->sceneObject()->GetComponent<engine::RectTransform>() : nullptr;
}

void LV_GushiImgItem::ShowPicture() {
  sceneObject()->SetActive(true);
  transform()->SetLocalScale({1, 1, 1});
}

void LV_GushiImgItem::HidePicture() {
  sceneObject()->SetActive(false);
  transform()->SetLocalScale({1, 1, 1});
}
