/*
 * Binding an id switches on the loading object and an emptied image, then asks the loader for the
 * texture; its callback hides the loading object and fills the image. nameID links the two stages,
 * since the callback checks it against the id it was started for. ShowPicture and HidePicture only
 * toggle visibility and reset the scale, without loading anything.
 */
#include "ui/shared/LV_GalleryImgItemOnlyShow.h"

#include "storage/LV_PicExtension.h"

namespace {

void SetShown(engine::SceneObject* o, bool shown) {
  if (o && o->ActiveSelf() != shown) o->SetActive(shown);
}

}  // namespace

void LV_GalleryImgItemOnlyShow::SetItem(const std::string& picNameID) {
  if (picNameID.empty()) {
    sceneObject()->SetActive(false);
    return;
  }
  SetShown(sceneObject(), true);
  nameID = picNameID;
  SetShown(loadingObj.Get(), true);
  engine::RawImage* view = showingPic.Get();
  if (!view) return;
  view->sceneObject()->SetActive(true);
  // Clears the previous picture, so a reused cell does not show it while the new one loads.
  LV_PicExtension::SetTexture(view, nullptr, true);
  // The load can finish after the cell is gone or rebound, so the callback holds a handle and its
  // own copy of the id. If "a" is requested and then "b", a late "a" finds nameID "b" and returns.
  engine::Handle<LV_GalleryImgItemOnlyShow> self(this);
  const std::string bound = nameID;
  LV_PicExtension::LoadPictureSmart(view, nameID, PicSourceType::Default, LV_LoadSort::Normal,
                                    [self, bound](engine::Texture2DPtr texture, PicTextureType) {
                                      LV_GalleryImgItemOnlyShow* cell = self.Get();
                                      // A null texture also returns here, which leaves the loading
                                      // object on.
                                      if (!cell || !texture || cell->nameID != bound) return;
                                      SetShown(cell->loadingObj.Get(), false);
                                      LV_PicExtension::SetTexture(cell->showingPic.Get(), texture, true);
                                    });
}

engine::RectTransform* LV_GalleryImgItemOnlyShow::GetPictureRectTransform() {
  engine::RawImage* view = showingPic.Get();
  return view ? view->sceneObject()->GetComponent<engine::RectTransform>() : nullptr;
}

void LV_GalleryImgItemOnlyShow::ShowPicture() {
  sceneObject()->SetActive(true);
  transform()->SetLocalScale({1, 1, 1});
  if (engine::RawImage* view = showingPic.Get()) view->sceneObject()->SetActive(true);
}

void LV_GalleryImgItemOnlyShow::HidePicture() {
  sceneObject()->SetActive(false);
  transform()->SetLocalScale({1, 1, 1});
  if (engine::RawImage* view = showingPic.Get()) view->sceneObject()->SetActive(false);
}
