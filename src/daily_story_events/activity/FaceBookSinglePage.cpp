/*
 * Fills one social-activity card and loads its picture. InitByRemoteConfig stores the texts, link
 * and picture name but starts no load; RefreshPic then reads the stored name, so it has to come
 * second. While a load runs the spinner replaces the content, and a serial number decides whether
 * an arriving texture still belongs to the card.
 */
#include "daily_story_events/activity/FaceBookSinglePage.h"

#include "content/catalogue/DataHelper.h"
#include "storage/RemoteLinkGate.h"
#include "storage/LV_PicExtension.h"
#include "storage/StorageName.h"

namespace {

// Does nothing for a dead handle or when the object is already in the wanted state.
void Show(const engine::Handle<engine::SceneObject>& o, bool shown) {
  if (engine::SceneObject* go = o.Get(); go && go->ActiveSelf() != shown) go->SetActive(shown);
}

}  // namespace

void FaceBookSinglePage::Awake() {
  if (engine::Button* b = jumpBtn.Get()) b->on_click.Add(this, &FaceBookSinglePage::OnClickJump);
}

void FaceBookSinglePage::InitByRemoteConfig(const std::string& pic, const std::string& titile,
                                            const std::string& content, const std::string& url, bool isNew) {
  if (engine::Text* t = m_titile.Get()) t->set_text(DataHelper::GetLocalizationText(titile));
  if (engine::Text* t = m_content.Get()) t->set_text(DataHelper::GetLocalizationText(content));
  jumpUrl = url;
  picNameID = pic;
  Show(newFlag, isNew);
}

void FaceBookSinglePage::RefreshPic() {
  Show(m_loadingObj, true);
  Show(m_contentRoot, false);
  if (engine::Image* local = local_img.Get()) local->SetEnabled(false);
  // Raised before the name is checked, so a refused name also makes an earlier load stale and the
  // old picture cannot appear under the new texts.
  const int serial = ++m_loadSerial;
  engine::RawImage* view = remote_img.Get();
  if (!view || !StorageName::Check(picNameID, "FaceBookSinglePage: RefreshPic()")) return;
  engine::Handle<FaceBookSinglePage> self(this);
  LV_PicExtension::LoadPicture(view, picNameID, PicTextureType::NetImageIcon, PicSourceType::OtherFiles,
                               [self, serial](engine::Texture2DPtr texture) {
                                 FaceBookSinglePage* card = self.Get();
                                 // The card may be gone or reloaded by now. With two quick
                                 // refreshes the serials are 1 and 2, and the texture of load 1 is
                                 // dropped. A failed load leaves the spinner showing.
                                 if (!card || !texture || card->m_loadSerial != serial) return;
                                 engine::RawImage* img = card->remote_img.Get();
                                 if (!img) return;
                                 LV_PicExtension::SetTexture(img, texture);
                                 img->sceneObject()->SetActive(true);
                                 Show(card->m_loadingObj, false);
                                 Show(card->m_contentRoot, true);
                               });
}

void FaceBookSinglePage::OnClickJump() { RemoteLinkGate::OpenWebAddress(jumpUrl, "FaceBookSinglePage: OnClickJump()"); }
