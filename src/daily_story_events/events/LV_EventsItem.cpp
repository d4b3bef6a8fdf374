/*
 * Fills one events card from an EventConfig and can be called again on the same card as the list
 * recycles it. Text, link and mark are set at once, while the picture arrives later through a
 * callback that must prove it still belongs to the card. The placeholder class below has a fixed
 * link and binds its button once, in Start.
 */
#include "daily_story_events/events/LV_EventsItem.h"

#include "app_shell/GameHelper.h"
#include "content/catalogue/DataHelper.h"
#include "content/configuration/EventConfig.h"
#include "storage/LV_PicExtension.h"
#include "storage/StorageName.h"

namespace {

void Show(engine::SceneObject* o, bool shown) {
  if (o && o->ActiveSelf() != shown) o->SetActive(shown);
}

}  // namespace

void LV_EventsItem::SetItem(const EventConfig* config, bool showNew) {
  if (!config) {
    sceneObject()->SetActive(false);
    return;
  }
  if (!sceneObject()->ActiveSelf()) sceneObject()->SetActive(true);
  eventID = config->c_Eventid;
  Show(loading.Get(), true);
  // Each fill takes a new number, and the callback keeps its own copy. If fill 1 answers after
  // fill 2 has begun, 1 != 2 and the late picture is dropped.
  const int serial = ++m_loadSerial;
  if (engine::RawImage* view = ima.Get()) {
    LV_PicExtension::SetTexture(view, nullptr);
    if (StorageName::Check(config->c_title_pic_new, "LV_EventsItem: SetItem()")) {
      engine::Handle<LV_EventsItem> self(this);
      LV_PicExtension::LoadPicture(view, config->c_title_pic_new, PicTextureType::NetImageIcon, PicSourceType::Default,
                                   [self, serial](engine::Texture2DPtr texture) {
                                     LV_EventsItem* item = self.Get();
                                     // A null texture also stops here, so the spinner stays on.
                                     if (!item || !texture || item->m_loadSerial != serial) return;
                                     LV_PicExtension::SetTexture(item->ima.Get(), texture);
                                     Show(item->loading.Get(), false);
                                   });
    }
  }
  if (engine::Text* t = title.Get()) t->set_text(DataHelper::GetLocalizationText(config->c_title));
  if (engine::Text* t = content.Get()) t->set_text(DataHelper::GetLocalizationText(config->c_content));
  if (engine::Button* b = clickBtn.Get()) {
    // Without the clear, a recycled card would open the links of its earlier events as well as its
    // own.
    b->on_click.Clear();
    const std::string link = config->c_link;
    b->on_click.Add([link] { GameHelper::OpenFaceBook(link); });
  }
  Show(newObj.Get(), showNew);
}

void NewEventsItem_NoneDatas::Start() {
  if (engine::Button* b = clickBtn.Get()) b->on_click.Add(&NewEventsItem_NoneDatas::OpenSocialPage);
}

void NewEventsItem_NoneDatas::OpenSocialPage() { GameHelper::OpenFaceBook(kSocialPageLink); }
