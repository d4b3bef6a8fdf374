/*
 * Fills the story banner and keeps it hidden until its cover is loaded. SetContent finds the
 * story, stores the configuration and starts LoadBG, which hides the banner, drops the old cover
 * and requests the new one; the callback sizes the cover and shows the banner. OpenStory reads the
 * stored configuration, so it does nothing before a SetContent that found its story.
 */
#include "home/gallery/banners/LV_GUSHIBanner.h"

#include <memory>

#include "content/catalogue/DataHelper.h"
#include "engine/core/scene_object.h"
#include "home/gallery/LV_GalleryPanel.h"
#include "storage/LV_PicExtension.h"
#include "ui/LV_LocalizationImp.h"
#include "ui/LV_WindowParam.h"
#include "ui/UIManager.h"

namespace {
constexpr const char* kStoryDetailWindow = "LVWindow_StoryDetail";
}  // namespace

void LV_GUSHIBanner::SetContent(const BannerConfig& config) {
  const StoryDataObj* story = DataHelper::GetStory(config.eventId);
  LV_GalleryPanel* gallery = LV_GalleryPanel::instance();
  if (!story) {
    if (gallery) gallery->HideBanner(this);
    return;
  }
  m_config = config;
  m_hasConfig = true;
  // Has to be set before LoadBG, which reads the name from this member.
  bgPicName = story->story.coverImageName;
  LoadBG();
  if (engine::Button* b = clickBtn.Get()) {
    // Cleared first, so a second SetContent does not make one tap open the window twice.
    b->on_click.Clear();
    // The handler holds a handle, not the raw pointer: once the banner is gone, Get gives null and
    // the tap does nothing.
    engine::Handle<LV_GUSHIBanner> self(this);
    b->on_click.Add([self] {
      if (LV_GUSHIBanner* s = self.Get()) s->OpenStory();
    });
  }
  if (engine::Text* t = title.Get()) t->set_text(LV_LocalizationImp::GetText(config.title));
  if (engine::Text* t = content.Get()) t->set_text(LV_LocalizationImp::GetText(config.content));
  if (gallery) gallery->SendBannerShowRecord(BannerConfigType::Story, config.picId, config.title);
  SetUpDownScale();
}

void LV_GUSHIBanner::OpenStory() {
  if (!m_hasConfig) return;
  engine::RawImage* bg = rawImaBG.Get();
  // LoadBG clears the texture, so taps are ignored until the cover is there.
  if (!bg || !bg->texture()) return;
  if (UIManager* mgr = UIManager::Instance()) {
    auto bag = std::make_shared<LV_WindowParam>();
    bag->Set("storyName", m_config.eventId);
    mgr->ShowWindow(kStoryDetailWindow, true, bag);
  }
  if (LV_GalleryPanel* gallery = LV_GalleryPanel::instance())
    gallery->SendClickBannerRecord(BannerConfigType::Story, m_config.picId, m_config.title);
}

void LV_GUSHIBanner::LoadBG() {
  // Hidden before the load starts, so a load that brings no texture leaves the banner out of the
  // carousel.
  if (LV_GalleryPanel* gallery = LV_GalleryPanel::instance()) gallery->HideBanner(this);
  engine::RawImage* bg = rawImaBG.Get();
  if (!bg) return;
  LV_PicExtension::SetTexture(bg, nullptr);
  engine::Handle<LV_GUSHIBanner> self(this);
  LV_PicExtension::LoadPicture(
      bg, bgPicName, PicTextureType::NetImageIcon, PicSourceType::Story_Cover, [self](engine::Texture2DPtr tex) {
        LV_GUSHIBanner* s = self.Get();
        if (!s || !tex || !s->rawImaBG.Get()) return;
        LV_PicExtension::SetTexture(s->rawImaBG.Get(), tex);
        s->rawImaBG->set_native_size();
        LV_GalleryPanel* gallery = LV_GalleryPanel::instance();
        // Without a gallery the height falls back to 440.
        const float height = gallery ? gallery->TopBannerHeight() : 440.f;
        s->SetCorrectBannerBGSize(s->rawImaBG->sceneObject()->GetComponent<engine::RectTransform>(),
                                  {static_cast<float>(tex->width()), static_cast<float>(tex->height())}, height);
        if (gallery) gallery->ShowBanner(s);
      });
}
