/*
 * Shows one page's picture in a strip thumbnail and reports its tap. After Init, SetData ties the
 * thumbnail to a page and places it, and ShowImage then loads the picture unless that name is
 * already loading or shown. Each load takes a fresh serial, and its answer is painted only while
 * that serial is current. OnPushBack invalidates both name and serial, so a thumbnail leaving the
 * pool loads again even for the same page.
 */
#include "daily_story_events/stories/StoryBookPicItem.h"

#include "content/catalogue/DataHelper.h"
#include "framework/hubs/HubEvent.h"
#include "framework/hubs/UIBridge.h"
#include "storage/LV_PicExtension.h"
#include "ui/shared/StoryBookWindow.h"

namespace {

void Show(engine::SceneObject* o, bool shown) {
  if (o && o->ActiveSelf() != shown) o->SetActive(shown);
}

}  // namespace

void StoryBookPicItem::Init() {
  // A second call would add the click handler again and raise each tap twice.
  if (m_initDone) return;
  m_initDone = true;
  if (engine::Button* b = m_mainButton.Get()) b->on_click.Add(this, &StoryBookPicItem::OnButtonClicked);
  m_rect = engine::Handle<engine::RectTransform>(sceneObject()->GetComponent<engine::RectTransform>());
}

void StoryBookPicItem::SetData(StoryBookPage* data) {
  m_data = data;
  // A null page only cuts the tie; the name and position of the previous page remain.
  if (!data) return;
  m_mainImageName = data->m_pageName;
  // Anchored to the strip content's left edge, whose pivot is there too: the anchored x is the local x.
  if (auto* rect = sceneObject()->GetComponent<engine::RectTransform>())
    rect->set_anchored_position({data->m_anchorPosX, rect->anchored_position().y});
}

void StoryBookPicItem::ShowImage(const std::string& name) {
  if (name.empty() || !m_uiCornerRadius.Get()) return;
  m_mainImageName = name;
  if (m_loadedName != name) StartLoad(name);
  RefreshFinishedMark();
}

void StoryBookPicItem::OnReload() {
  if (m_mainImageName.empty() || !m_uiCornerRadius.Get()) return;
  StartLoad(m_mainImageName);
  RefreshFinishedMark();
}

void StoryBookPicItem::StartLoad(const std::string& name) {
  // Recorded before the answer arrives, so a ShowImage for the same name during the load does not
  // start another. It also stays after a null texture, and then OnReload is the way to ask for
  // that name again without pooling.
  m_loadedName = name;
  const int serial = ++m_loadSerial;
  ++m_loadsStarted;
  Show(m_loading.Get(), true);
  m_uiCornerRadius->set_replacementEnable(false);
  engine::RawImage* view = m_rawImage.Get();
  if (!view) return;
  engine::Handle<StoryBookPicItem> self(this);
  LV_PicExtension::LoadPictureSmart(view, name, PicSourceType::Default, LV_LoadSort::Normal,
                                    [self, serial](engine::Texture2DPtr texture, PicTextureType) {
                                      StoryBookPicItem* item = self.Get();
                                      // Two quick loads of one name are told apart as well: after
                                      // OnReload raises the serial from 1 to 2, the answer
                                      // carrying 1 is ignored.
                                      if (!item || !texture || item->m_loadSerial != serial) return;
                                      Show(item->m_loading.Get(), false);
                                      LV_PicExtension::SetTexture(item->m_rawImage.Get(), texture);
                                    });
}

void StoryBookPicItem::RefreshFinishedMark() {
  // A page without a parent book leaves the mark as it is, neither shown nor hidden.
  if (!m_data || !m_data->m_parent) return;
  Show(m_finishedFlagObj.Get(), DataHelper::IsPictureHasFinished(m_mainImageName));
}

void StoryBookPicItem::OnPushBack() {
  sceneObject()->SetActive(false);
  ++m_loadSerial;  // an answer still on its way belongs to the page that left
  m_loadedName.clear();
  // Keeps the old page's picture from appearing on the next page while that one loads.
  LV_PicExtension::SetTexture(m_rawImage.Get(), nullptr);
}

std::string StoryBookPicItem::GetPicName() const { return m_data ? m_data->m_pageName : std::string(); }

void StoryBookPicItem::OnButtonClicked() {
  // While the spinner is visible the tap is ignored, and it ends before the cool-down is
  // consulted.
  if (engine::SceneObject* loading = m_loading.Get(); loading && loading->ActiveInHierarchy()) return;
  if (!DataHelper::CheckAndSetClickGolalCD()) return;
  if (!m_data) return;
  RaiseEvent(UIBridge::onStoryPicClick, [&](StoryPicClickArgs& a) {
    a.iPicItem = this;
    a.itemConfig = &m_data->m_itemConfig;
    a.clickViewType = StoryPicClickArgs::StoryPicViewType::main;
  });
}

engine::RectTransform* StoryBookPicItem::GetPictureRectTransform() {
  engine::RawImage* view = m_rawImage.Get();
  return view ? view->sceneObject()->GetComponent<engine::RectTransform>() : nullptr;
}

void StoryBookPicItem::ShowPicture() {
  if (engine::RawImage* view = m_rawImage.Get()) view->sceneObject()->SetActive(true);
}

void StoryBookPicItem::HidePicture() {
  if (engine::RawImage* view = m_rawImage.Get()) view->sceneObject()->SetActive(false);
}
