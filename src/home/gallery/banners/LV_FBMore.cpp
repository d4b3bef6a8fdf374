/*
 * Binds the button's tap, clearing earlier handlers so repeated calls cannot stack them.
 */
#include "home/gallery/banners/LV_FBMore.h"

void LV_FBMore::SetBtn() {
  engine::Button* b = findMoreBtn.Get();
  if (!b) return;
  b->on_click.Clear();
  b->on_click.Add(this, &LV_FBMore::FaceBookFindMoreOnClick);
}
