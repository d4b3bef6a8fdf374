/*
 * Paints one card from an artist record and turns its tap into LorviResponse::OnClickArtistItem.
 * The strip calls SetItem again whenever a card is to stand for another artist, and a tap passes
 * on the record held at that moment.
 */
#include "home/discovery/ArtistItem.h"

#include "engine/canvas/rect_transform.h"
#include "framework/SpTools.h"
#include "framework/hubs/LorviResponse.h"

void ArtistItem::SetItem(ArtistPicSingleInfo* info, bool /*bigTexture*/) {
  if (!info) {
    currentInfo = {};
    sceneObject()->SetActive(false);
    return;
  }
  currentInfo = engine::Handle<ArtistPicSingleInfo>(info);
  if (!sceneObject()->ActiveSelf()) sceneObject()->SetActive(true);
  ArtistNameID = info->ArtistName;
  if (engine::Text* t = artistNameTex.Get()) t->set_text(info->ArtistName);
  if (engine::Image* image = pic.Get()) image->set_sprite(SpTools::GetSprite(info->titleImg, "ui_main"));
  if (engine::Button* b = totalBtn.Get()) {
    // Cards are reused, so the previous handler has to go first; otherwise each repaint would add
    // one and a single tap would announce the artist several times.
    b->on_click.Clear();
    // The handler holds a handle and checks it, not a bare this.
    engine::Handle<ArtistItem> self(this);
    b->on_click.Add([self] {
      if (ArtistItem* card = self.Get()) card->OnClickTotalBtn();
    });
  }
}

void ArtistItem::OnClickTotalBtn() {
  if (!currentInfo.Get() || !LorviResponse::OnClickArtistItem.HasHandlers()) return;
  LorviResponse::OnClickArtistItem.Raise(currentInfo);
}

engine::RectTransform* ArtistItem::GetPictureRectTransform() {
  return sceneObject()->GetComponent<engine::RectTransform>();
}

void ArtistItem::ShowPicture() {
  sceneObject()->SetActive(true);
  transform()->SetLocalScale({1, 1, 1});
}

void ArtistItem::HidePicture() {
  sceneObject()->SetActive(false);
  transform()->SetLocalScale({1, 1, 1});
}
