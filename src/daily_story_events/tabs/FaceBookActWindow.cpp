/*
 * Fills the tab with cards cloned from a template card. A show first tries to take the activity
 * list from the player save if none is held yet, and builds the cards once from it. It then asks
 * the cards it holds to reload their pictures, so building has to come before refreshing.
 */
#include "daily_story_events/tabs/FaceBookActWindow.h"

#include "content/agents/LV_PlayerConfigAgent.h"
#include "content/catalogue/DataManager.h"
#include "engine/canvas/rect_transform.h"
#include "engine/core/instantiate.h"
#include "engine/core/scene_object.h"
#include "framework/GameUtil.h"

void FaceBookActWindow::PanelInit() { instance = engine::Handle<FaceBookActWindow>(this); }

void FaceBookActWindow::OnBeforeShow() {
  const DataManager* data = DataManager::InstanceNotAutoCreate();
  // The held pointer doubles as the "already built" mark: while the save has no list it stays null
  // and the next show tries again.
  if (data && data->playerDataProxy() && !runtimeFacebookInfo) {
    runtimeFacebookInfo = data->playerDataProxy()->FacebookActivityInfo();
    if (runtimeFacebookInfo) ProcessRemoteFaceBookActivity(*runtimeFacebookInfo);
  }
  for (auto& h : m_runtimePage)
    if (FaceBookSinglePage* card = h.Get()) card->RefreshPic();
}

void FaceBookActWindow::ProcessRemoteFaceBookActivity(const Remote_FaceBookActivityInfo& info) {
  // Earlier cards are only hidden before their handles are dropped; they are not destroyed here.
  for (auto& h : m_runtimePage)
    if (FaceBookSinglePage* card = h.Get()) card->sceneObject()->SetActive(false);
  m_runtimePage.clear();
  FaceBookSinglePage* tmpl = m_singleFaceBookPageTemplate.Get();
  if (!tmpl) return;
  engine::Transform* parent = tmpl->transform()->parent();
  for (const SingleFaceBookActivityInfo& entry : info.activity_infos) {
    // Closed entries make no card: open, closed, open gives two cards.
    if (!entry.isOpen) continue;
    engine::SceneObject* copy = engine::Instantiate(tmpl->sceneObject(), parent, engine::Keep::Local);
    FaceBookSinglePage* card = copy ? copy->GetComponent<FaceBookSinglePage>() : nullptr;
    if (!card) continue;
    // Moving the new copy to the end keeps the cards in list order.
    copy->transform()->SetAsLastSibling();
    card->InitByRemoteConfig(entry.picNameID, entry.Title, entry.content, entry.jumpUrl, entry.isNew);
    m_runtimePage.emplace_back(card);
  }
  tmpl->sceneObject()->SetActive(false);
}

void FaceBookActWindow::CheckToSetSizeByIPhoneX() {
  engine::ScrollRect* list = FaceBookScrollRect.Get();
  auto* rect = list ? list->sceneObject()->GetComponent<engine::RectTransform>() : nullptr;
  if (!rect) return;
  float inset = 175.f;
  // With a notch the inset is 175 + 88 = 263 at both ends, and the shared paddings become 88.
  if (GameUtil::IsiPhoneX_New()) {
    IPXAdd_paddingHead = IPXAdd_paddingTaild = 88.f;
    inset += 88.f;
  }
  rect->set_offset_max({0.f, -inset});
  rect->set_offset_min({0.f, inset});
}
