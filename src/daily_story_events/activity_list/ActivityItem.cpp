/*
 * Fills an activity card from an event and handles the tap on it. Fill shows the spinner, drops
 * the old picture, starts loading the new one and picks the mark from the opened ids in UIAction.
 * A tap opens the link, records the id as opened both in UIAction and in the preferences, and then
 * tells the listeners.
 */
#include "daily_story_events/activity_list/ActivityItem.h"

#include "app_shell/GameHelper.h"
#include "content/catalogue/DataHelper.h"
#include "content/configuration/EventConfig.h"
#include "daily_story_events/activity_list/ActivityIdLists.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "framework/hubs/HubEvent.h"
#include "framework/hubs/UIAction.h"
#include "storage/LV_PicExtension.h"
#include "storage/StorageName.h"

namespace {

void Show(engine::Component* c, bool shown) {
  if (c && c->sceneObject()->ActiveSelf() != shown) c->sceneObject()->SetActive(shown);
}

}  // namespace

void ActivityItem::Start() {
  if (engine::Button* b = enterBtn.Get()) b->on_click.Add(this, &ActivityItem::OnClickEnterBtn);
}

// Hands the card's current handles to the shine before each use, so m_shine need not be set up in
// advance.
NewMarkShine& ActivityItem::Shine() {
  m_shine.thin = _thin;
  m_shine.thick = _thick;
  return m_shine;
}

void ActivityItem::ShowNewImg() { Shine().Show(newImg.Get() ? newImg->sceneObject() : nullptr); }

void ActivityItem::HideNewImg() { Shine().Hide(newImg.Get() ? newImg->sceneObject() : nullptr); }

void ActivityItem::OnClickEnterBtn() {
  const float now = static_cast<float>(engine::Time::Game());
  // Since clickBtnTime starts at 0, a tap at game time 1.5 is refused and one at 2.0 passes. A
  // refused tap does not restart the wait.
  if (now - clickBtnTime < kTapGuardSeconds) return;
  clickBtnTime = now;
  LOG_INFO("do--something");
  GameHelper::OpenFaceBook(link);
  // Read afresh from the preferences, so ids stored by other cards since this one was filled are
  // kept when the list is written back.
  std::vector<std::string> opened = activity_ids::Read(activity_ids::kClickedKey);
  if (!activity_ids::Contains(opened, envetId)) {
    opened.push_back(envetId);
    HideNewImg();
  }
  UIAction::clickedFbEventIds = opened;
  activity_ids::Store(activity_ids::kClickedKey, opened);
  // A local copy, so the id sent stays the same even if this card is refilled meanwhile.
  const std::string id = envetId;
  RaiseEvent(UIAction::OnClickFbActivityItem, [&id](ClickFbActivityItemArgs& a) { a.eventId = id; });
}

void ActivityItem::ClearPicture() {
  // Any load begun under the earlier serial now finds a mismatch and drops its texture.
  ++m_loadSerial;
  LV_PicExtension::SetTexture(_pic.Get(), nullptr);
}

void ActivityItem::Fill(const EventConfig& config) {
  Show(loadingImg.Get(), true);
  ClearPicture();
  // Taken after ClearPicture has raised the serial; taken before, the new load would count as
  // stale.
  const int serial = m_loadSerial;
  if (engine::RawImage* view = _pic.Get(); view && StorageName::Check(config.c_title_pic_new, "ActivityItem: Fill()")) {
    engine::Handle<ActivityItem> self(this);
    LV_PicExtension::LoadPicture(view, config.c_title_pic_new, PicTextureType::NetImageIcon, PicSourceType::Default,
                                 [self, serial](engine::Texture2DPtr texture) {
                                   ActivityItem* item = self.Get();
                                   if (!item || item->m_loadSerial != serial) return;
                                   LV_PicExtension::SetTexture(item->_pic.Get(), texture);
                                   // A failed load sets no picture and leaves the spinner on.
                                   if (texture) Show(item->loadingImg.Get(), false);
                                 });
  }
  if (engine::Text* t = title.Get()) t->set_text(DataHelper::GetLocalizationText(config.c_title));
  if (engine::Text* t = content.Get()) t->set_text(DataHelper::GetLocalizationText(config.c_content));
  link = config.c_link;
  envetId = config.c_Eventid;
  // Looks at the shared list in memory, not the preferences, so that list must be up to date
  // before cards are filled.
  if (activity_ids::Contains(UIAction::clickedFbEventIds, envetId)) HideNewImg();
  else ShowNewImg();
}
