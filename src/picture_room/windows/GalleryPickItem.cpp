/*
 * Fills one cell of a pick strip and passes its taps to the window. SetItem keeps the hung and the
 * shown id apart and starts a thumbnail load when either of them changes. A tap sends the hang id
 * to the window stored by ItemInitSet, so that has to run before taps have an effect.
 */
#include "picture_room/windows/GalleryPickItem.h"

#include "picture_room/windows/GalleryPickWindow.h"
#include "storage/LV_PicExtension.h"

void GalleryPickItem::ItemInitSet(GalleryPickWindow* window) {
  m_parentWindow = engine::Handle<GalleryPickWindow>(window);
  if (engine::Button* b = totalBtn.Get()) {
    // Cleared first, so that setting the cell up a second time still leaves one listener and a tap
    // hangs once.
    b->on_click.Clear();
    engine::Handle<GalleryPickItem> self(this);
    b->on_click.Add([self] {
      if (GalleryPickItem* item = self.Get()) item->OnClickItem();
    });
  }
}

void GalleryPickItem::SetItem(const std::string& hangID, const std::string& showID) {
  if (hangID.empty()) {
    sceneObject()->SetActive(false);
    // With both ids forgotten, the same picture coming back later loads again instead of stopping
    // at the equality check.
    picNameID.clear();
    shownID.clear();
    return;
  }
  sceneObject()->SetActive(true);
  if (shownID == showID && picNameID == hangID) return;
  picNameID = hangID;
  shownID = showID;
  if (engine::SceneObject* mark = loading.Get()) mark->SetActive(true);
  engine::RawImage* view = pic.Get();
  if (!view) return;
  LV_PicExtension::SetTexture(view, nullptr, true);
  engine::Handle<GalleryPickItem> self(this);
  LV_PicExtension::LoadPictureSmart(view, showID, PicSourceType::Default,
                                    [self](engine::Texture2DPtr texture, PicTextureType) {
                                      GalleryPickItem* item = self.Get();
                                      if (!item || !texture) return;
                                      if (engine::SceneObject* mark = item->loading.Get()) mark->SetActive(false);
                                      if (engine::RawImage* v = item->pic.Get())
                                        LV_PicExtension::SetTexture(v, texture, true);
                                    });
}

void GalleryPickItem::OnClickItem() {
  if (GalleryPickWindow* window = m_parentWindow.Get(); window && !picNameID.empty())
    window->OnClickTotalBtn(picNameID);
}
