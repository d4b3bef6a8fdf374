/*
 * Loads a picture in two chained steps and switches between the images that show it. LoadPicture
 * stores the name and requests the thumbnail; its arrival starts the high request, and the arrival
 * of that one swaps the two images. Both callbacks hold the panel by handle and compare their name
 * with m_picName, so results for another picture or a destroyed panel are dropped. The replay
 * texture comes from the caller and takes no part in this chain.
 */
#include "paint_ui/detail/DetailPicturePanel.h"

#include "engine/core/scene_object.h"
#include "storage/LV_PicExtension.h"

namespace {

// A missing image is ignored, so the panel can call this for an image its template left out.
void SetShown(engine::RawImage* image, bool active) {
  if (image) image->sceneObject()->SetActive(active);
}

engine::Handle<LV_CornerRadius_Rectangle> CornersOf(engine::RawImage* image) {
  return image ? image->sceneObject()->GetComponent<LV_CornerRadius_Rectangle>() : nullptr;
}

}  // namespace

void DetailPicturePanel::OnInit() {
  // The corner components are looked up once and kept; an image without one leaves an empty
  // handle.
  m_cornerRadius_lowPic = CornersOf(img_lowPic.Get());
  m_cornerRadius_highPic = CornersOf(img_highPic.Get());
  m_cornerRadius_replayPic = CornersOf(img_replayPic.Get());
  if (engine::Button* b = btn.Get()) {
    engine::Handle<DetailPicturePanel> self(this);
    // btnHandler is read at the click, not here, so the owner may set or replace it after OnInit.
    b->on_click.Add([self] {
      DetailPicturePanel* view = self.Get();
      if (view && view->btnHandler) view->btnHandler();
    });
  }
}

void DetailPicturePanel::LoadPicture(const std::string& picName) {
  // The name must be stored before the request starts, because a result is accepted only if it
  // matches m_picName.
  m_picName = picName;
  OnLoadPicture(picName);
}

// Two steps: the low thumbnail (painted, high priority), then the high picture (painted when a thumbnail came, else
// the line art) over it.
void DetailPicturePanel::OnLoadPicture(const std::string& picName) {
  m_loadStep = 0;
  SetLowPictureActive(true);
  // The images of the previous picture are hidden at once, so they cannot cover the new thumbnail.
  SetHighPictureActive(false);
  SetReplayPictureActive(false);
  engine::Handle<DetailPicturePanel> self(this);
  LV_PicExtension::LoadPicture(img_lowPic.Get(), picName, PicTextureType::Paint_Low, PicSourceType::Default,
                               LV_LoadSort::High, [self, picName](engine::Texture2DPtr texture) {
                                 if (DetailPicturePanel* view = self.Get()) view->OnLowArrived(picName, texture);
                               });
}

void DetailPicturePanel::OnLowArrived(const std::string& picName, engine::Texture2DPtr texture) {
  // If A is requested and then B, A's late thumbnail stops here: it neither replaces B's image nor
  // starts a high load for A.
  if (picName != m_picName) return;
  // The step becomes 1 even when the texture is null; a null only turns the next request into the
  // line art.
  m_loadStep = 1;
  LV_PicExtension::SetTexture(img_lowPic.Get(), texture);
  const PicTextureType high = texture ? PicTextureType::Paint_High : PicTextureType::NoPaint_High;
  engine::Handle<DetailPicturePanel> self(this);
  LV_PicExtension::LoadPicture(img_highPic.Get(), picName, high, PicSourceType::Default, LV_LoadSort::High,
                               [self, picName](engine::Texture2DPtr highTexture) {
                                 DetailPicturePanel* view = self.Get();
                                 if (!view || picName != view->m_picName) return;
                                 view->m_loadStep = 2;
                                 LV_PicExtension::SetTexture(view->img_highPic.Get(), highTexture);
                                 // The high image is switched on before the low one goes off, so
                                 // the picture is not left without an active image between the two
                                 // calls.
                                 view->SetHighPictureActive(true);
                                 view->SetLowPictureActive(false);
                               });
}

void DetailPicturePanel::ReleasePicture() {
  // Clearing the name makes loads still under way fail the name check, so they cannot refill the
  // images emptied below. Which images are active stays unchanged.
  m_picName.clear();
  m_loadStep = 0;
  LV_PicExtension::SetTexture(img_lowPic.Get(), nullptr);
  LV_PicExtension::SetTexture(img_highPic.Get(), nullptr);
  if (engine::RawImage* replay = img_replayPic.Get()) replay->set_texture(nullptr);
}

// Leaves the low and high images as they are; without a replay image the texture is simply
// released.
void DetailPicturePanel::ShowReplayPicture(std::shared_ptr<engine::Texture> texture) {
  if (engine::RawImage* replay = img_replayPic.Get()) {
    replay->set_texture(std::move(texture));
    replay->sceneObject()->SetActive(true);
  }
}

void DetailPicturePanel::SetLowPictureActive(bool active) { SetShown(img_lowPic.Get(), active); }
void DetailPicturePanel::SetHighPictureActive(bool active) { SetShown(img_highPic.Get(), active); }
void DetailPicturePanel::SetReplayPictureActive(bool active) { SetShown(img_replayPic.Get(), active); }

void DetailPicturePanel::MarkImageDirty() {
  // Empty handles are skipped, so this also works before OnInit and for images without rounded
  // corners.
  for (const auto& corners : {m_cornerRadius_lowPic, m_cornerRadius_highPic, m_cornerRadius_replayPic})
    if (LV_CornerRadius_Rectangle* c = corners.Get()) c->MarkDirty();
}
