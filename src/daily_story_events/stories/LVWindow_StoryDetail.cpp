/*
 * Shows one story book as a top block and a grid whose few cells are reused for all its pages.
 * OnInitEnd runs its setup once, sizing the grid and creating the cells. Each show then settles
 * the book's name, holds the top mask and lets RefreshView copy the story, fill the top block,
 * place the scroll and assign pages to cells. While the player scrolls, OnPicIDChange gives a
 * reused cell its new page and OnScollrRect moves the top block along. The cells get pointers into
 * storyData, so replacing it must be followed by SetPicItems.
 */
#include "daily_story_events/stories/LVWindow_StoryDetail.h"

#include <algorithm>

#include "content/catalogue/DataHelper.h"
#include "engine/core/instantiate.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "framework/GameUtil.h"
#include "framework/hubs/HubEvent.h"
#include "framework/hubs/UIAction_2.h"
#include "framework/hubs/UIBridge.h"
#include "storage/LV_PicExtension.h"
#include "ui/LV_LocalizationExtends.h"
#include "ui/LV_TweenTool.h"
#include "ui/Panel_TopMaskWindow.h"
#include "ui/UIManager.h"

namespace {

// Accepts null and calls SetActive only on a real change, so refreshing a cell that is already in
// the right state costs nothing.
void Show(engine::SceneObject* o, bool shown) {
  if (o && o->ActiveSelf() != shown) o->SetActive(shown);
}

engine::Transform* TransformOf(const engine::Handle<engine::RectTransform>& r) {
  return r.Get() ? r->transform() : nullptr;
}

}  // namespace

void LVWindow_StoryDetail::ShowView(bool ani, const std::string& storyName) {
  if (storyName.empty()) return;
  storyNameId = storyName;
  // No parameters are passed, so OnBeforeShow keeps the name stored just above.
  if (UIManager* mgr = UIManager::Instance()) mgr->ShowWindow(kClassName, ani, nullptr);
}

void LVWindow_StoryDetail::OnInitProperty(UIWindowProperty& property) {
  property.windowType = UIWindowType::Popup;
  property.bgMaskMode = UIWindowBgMaskMode::None;
}

void LVWindow_StoryDetail::OnInitEnd() {
  // A second run would add every listener again, making each click and scroll count twice, and
  // would clone another set of cells.
  if (m_initDone) return;
  m_initDone = true;
  const auto [W, H] = GameUtil::GetUICanvasSize();
  if (engine::RawImage* cover = coverImg.Get()) {
    auto* rect = cover->sceneObject()->GetComponent<engine::RectTransform>();
    const float width = rect ? rect->rect().width : 0.f;
    // One factor for all axes keeps the cover's proportions while it fills the canvas width: a
    // cover 540 wide on a canvas 1080 wide is scaled by 2.
    if (width > 0.f) cover->transform()->SetLocalScale(engine::Vector3{1, 1, 1} * (W / width));
  }
  InitPicScollRect();
  if (LV_AttachSRTool* list = picScollRectList.Get()) {
    // The listeners are added after the cells are built, so changes the list reports during the
    // setup do not reach OnPicIDChange.
    list->onIDChanged.Add(this, &LVWindow_StoryDetail::OnPicIDChange);
    if (LV_DragCallBackSR* sr = list->sr.Get()) sr->on_value_changed.Add(this, &LVWindow_StoryDetail::OnScollrRect);
  }
  if (engine::Button* b = backBtn.Get()) b->on_click.Add(this, &LVWindow_StoryDetail::OnBackClick);
  if (LV_AttachSRTool* list = picScollRectList.Get())
    RaiseEvent(UIAction_2::onDetailStoryContentSpawn,
               [&](DetailStoryContentspawnArgs& a) { a.m_obj = list->sceneObject(); });
}

void LVWindow_StoryDetail::InitPicScollRect() {
  storyPicItemList.clear();
  LV_AttachSRTool* list = picScollRectList.Get();
  engine::RectTransform* cell = storyPicItem.Get();
  engine::RectTransform* content = list && list->sr.Get() ? list->sr->content.Get() : nullptr;
  if (!list || !cell || !content || content->transform()->childCount() < 1) {
    LOG_WARNING("LVWindow_StoryDetail: the grid or its cell template is missing; the book shows no pages");
    return;
  }
  const auto [W, H] = GameUtil::GetUICanvasSize();
  // The proportions are read before the template cell is resized below, since that cell may be
  // this very child. A size of 300 by 400 gives 0.75; a height of zero falls back to 1.
  auto* first = content->transform()->GetChild(0)->sceneObject()->GetComponent<engine::RectTransform>();
  const engine::Vector2 size = first ? first->size_delta() : engine::Vector2{1, 1};
  const float aspect = size.y > 0.f ? size.x / size.y : 1.f;
  m_layout =
      MakeStoryGridLayout(W, H, GameUtil::IsIPad(W, H), list->countPerLine, list->spacing, list->paddingHead, aspect);
  // The template is resized before it is cloned, so the copies start with the computed size.
  cell->set_size_delta({m_layout.cellWidth, m_layout.cellHeight});
  list->spacing = m_layout.spacing;
  list->countPerLine = m_layout.countPerLine;
  list->maxShowCount = m_layout.poolSize;
  list->items.clear();
  engine::Transform* parent = content->transform();
  for (int i = 0; i < m_layout.poolSize; ++i) {
    // The template itself serves as cell 0, so a pool of 12 needs 11 clones.
    engine::SceneObject* o = i == 0 ? cell->sceneObject() : engine::Instantiate(cell->sceneObject(), parent);
    auto* rect = o ? o->GetComponent<engine::RectTransform>() : nullptr;
    if (!rect) continue;
    rect->set_anchored_position(m_layout.CellPosition(i));
    list->items.emplace_back(rect);
    // SetPicItems and OnPicIDChange use the list's cell index on storyPicItemList, so the two
    // lists match only while every cell carries an LV_GushiImgItem.
    if (LV_GushiImgItem* item = o->GetComponent<LV_GushiImgItem>()) storyPicItemList.emplace_back(item);
    RaiseEvent(UIAction_2::onDetailStoryItemSpawn, [&](DetailStoryItemSpawnArgs& a) { a.m_obj = o; });
  }
  // The list is set up only once its items are filled and its spacing, cells per line and pool
  // size are written.
  SetPicContentSize();
  for (auto& item : storyPicItemList)
    if (LV_GushiImgItem* c = item.Get()) c->ItemInitSet();
}

void LVWindow_StoryDetail::OnBeforeShow(const LV_WindowParamPtr& showData) {
  // A name in the bag replaces the stored one; without it, or with an empty one, the book named
  // last is shown again.
  if (showData)
    if (const std::string* name = showData->Get<std::string>(kStoryNameKey); name && !name->empty())
      storyNameId = *name;
  // This hold covers the slide in and is given back in OnAfterShow. OnBeforeHide and OnAfterHide
  // form the same pair for the slide out, so the count goes 1, 0, 1, 0 over a full visit.
  OpenTopMask();
  RefreshView();
}

void LVWindow_StoryDetail::OnAfterShow(const LV_WindowParamPtr&) {
  CloseTopMask();
  RaiseEvent(UIBridge::onStoryDetailViewAfterShow);
}

void LVWindow_StoryDetail::OnBeforeHide(const LV_WindowParamPtr&) { OpenTopMask(); }

void LVWindow_StoryDetail::OnAfterHide(const LV_WindowParamPtr&) { CloseTopMask(); }

void LVWindow_StoryDetail::OnAndroidBackDown() { OnBackClick(); }

// A window destroyed mid-slide never reaches its after-show or after-hide: what it still holds of the top mask is
// given back, or the whole screen would stay blocked.
void LVWindow_StoryDetail::OnDestroyWindow() {
  while (m_topMaskHolds > 0) CloseTopMask();
}

void LVWindow_StoryDetail::OpenTopMask() {
  Panel_TopMaskWindow::OpenTopMask();
  ++m_topMaskHolds;
}

void LVWindow_StoryDetail::CloseTopMask() {
  // Only holds taken by this window are given back. An extra call does nothing and cannot release
  // a hold that another user of the shared mask still needs.
  if (m_topMaskHolds <= 0) return;
  --m_topMaskHolds;
  Panel_TopMaskWindow::CloseTopMask();
}

void LVWindow_StoryDetail::EnterAnimation(const LV_WindowParamPtr&, std::function<void()> onComplete) {
  LV_TweenTool::ScreenRightToCenter(TransformOf(contentPanel), std::move(onComplete));
}

void LVWindow_StoryDetail::ExitAnimation(const LV_WindowParamPtr&, std::function<void()> onComplete) {
  LV_TweenTool::ScreenCenterToRight(TransformOf(contentPanel), std::move(onComplete));
}

void LVWindow_StoryDetail::OnBackClick() {
  // The event goes out before the hide starts. The back key comes through here as well, so both
  // ways back raise it, while a direct Hide does not.
  RaiseEvent(UIBridge::onStoryDetailViewHandHide);
  Hide(true);
}

void LVWindow_StoryDetail::RefreshView() {
  const std::string name = storyNameId;
  // This must be decided before storyData is replaced, as it compares the wanted name with the
  // book shown until now.
  const bool sameBook =
      !name.empty() && storyData && !storyData->storyItems.empty() && name == storyData->story.storyName;
  if (!name.empty()) {
    const StoryDataObj* found = DataHelper::GetStory(name);
    // Assigning the copy can move its storyItems in memory, so the cells' pointers are renewed by
    // SetPicItems at the end. An unknown name clears the book, and PageCount then gives 0.
    if (found) storyData = *found;
    else storyData.reset();
  }
  RefreshTopBlock();
  float target = 0.f;
  // The same book returns to where the player left it; another one starts at the top with the
  // content sized for its own page count.
  if (sameBook) target = contentLastPos.y;
  else SetPicContentSize();
  // The scroll is placed before SetPicItems runs, because that method reads from the list which
  // page each cell stands for.
  if (LV_AttachSRTool* list = picScollRectList.Get(); list && !list->items.empty()) list->Set2TargetPos(target);
  SetPicItems();
}

void LVWindow_StoryDetail::RefreshTopBlock() {
  if (!storyData) return;
  const StoryMetadata& story = storyData->story;
  LV_LocalizationExtends::SetLocalizationText(titleTxt.Get(), story.title);
  LV_LocalizationExtends::SetLocalizationText(authorTxt.Get(), story.creatorName);
  // The pictures may arrive after the window is gone, so the callbacks hold a handle and look up
  // both window and image again.
  engine::Handle<LVWindow_StoryDetail> self(this);
  if (engine::RawImage* icon = authorIcon.Get()) {
    // The portrait stays hidden until its texture is there, so a book without one, or with a
    // failed load, does not show the previous author's picture.
    Show(icon->sceneObject(), false);
    if (!story.creatorPortrait.empty())
      LV_PicExtension::LoadPicture(icon, story.creatorPortrait, PicTextureType::NetImageIcon, PicSourceType::Story_Net,
                                   [self](engine::Texture2DPtr texture) {
                                     LVWindow_StoryDetail* w = self.Get();
                                     engine::RawImage* v = w ? w->authorIcon.Get() : nullptr;
                                     if (!v || !texture) return;
                                     LV_PicExtension::SetTexture(v, texture);
                                     Show(v->sceneObject(), true);
                                   });
  }
  // The loading sign and the cover swap places only when a texture arrives; if the load yields
  // none, the sign stays.
  Show(coverLoading.Get(), true);
  if (engine::RawImage* cover = coverImg.Get()) {
    Show(cover->sceneObject(), false);
    LV_PicExtension::LoadPicture(cover, story.coverImageName, PicTextureType::NetImageIcon, PicSourceType::Story_Cover,
                                 [self](engine::Texture2DPtr texture) {
                                   LVWindow_StoryDetail* w = self.Get();
                                   engine::RawImage* v = w ? w->coverImg.Get() : nullptr;
                                   if (!v || !texture) return;
                                   LV_PicExtension::SetTexture(v, texture);
                                   Show(v->sceneObject(), true);
                                   Show(w->coverLoading.Get(), false);
                                 });
  }
}

void LVWindow_StoryDetail::SetPicContentSize() {
  LV_AttachSRTool* list = picScollRectList.Get();
  if (!list) return;
  // The page count is written first, so that Init and SetContentSize work with the current book.
  list->realTarCount = PageCount();
  list->Init();
  list->SetContentSize();
}

void LVWindow_StoryDetail::SetPicItems() {
  const int pages = PageCount();
  const LV_AttachSRTool* list = picScollRectList.Get();
  if (pages > 0 && list) {
    const std::vector<int>& ids = list->itemsId();
    for (size_t k = 0; k < storyPicItemList.size(); ++k) {
      LV_GushiImgItem* cell = storyPicItemList[k].Get();
      if (!cell) continue;
      // Entry k is the page shown by cell k, and a cell without an entry counts as -1. With 5
      // pages, cells holding ids 0 to 4 are filled and those holding -1 or 5 and above are hidden.
      const int p = k < ids.size() ? ids[k] : -1;
      if (p >= 0 && p < pages) {
        Show(cell->sceneObject(), true);
        cell->SetItem(&storyData->storyItems[static_cast<size_t>(p)]);
      } else {
        Show(cell->sceneObject(), false);
      }
    }
  } else {
    for (auto& item : storyPicItemList)
      if (LV_GushiImgItem* cell = item.Get()) Show(cell->sceneObject(), false);
  }
  if (engine::RectTransform* tip = noPicTip.Get()) Show(tip->sceneObject(), false);
}

void LVWindow_StoryDetail::OnPicIDChange(const AdsorbSrToolArgs& args) {
  if (args.itemIndex < 0 || args.itemIndex >= static_cast<int>(storyPicItemList.size())) return;
  LV_GushiImgItem* cell = storyPicItemList[static_cast<size_t>(args.itemIndex)].Get();
  if (!cell) return;
  // A count above zero also proves that storyData holds a book, so it can be dereferenced below.
  const int pages = PageCount();
  if (pages > 0 && args.afterID >= 0 && args.afterID < pages) {
    Show(cell->sceneObject(), true);
    cell->SetItem(&storyData->storyItems[static_cast<size_t>(args.afterID)]);
  } else {
    Show(cell->sceneObject(), false);
  }
}

void LVWindow_StoryDetail::OnScollrRect(engine::Vector2) {
  LV_AttachSRTool* list = picScollRectList.Get();
  engine::RectTransform* content = list && list->sr.Get() ? list->sr->content.Get() : nullptr;
  if (!content) return;
  // The raw position is kept, and RefreshView uses it to return to the same place in the book.
  contentLastPos = content->anchored_position();
  // The top block scrolls away with the pages but does not follow a pull past the top: at y = 120
  // it takes the content's position, at y = -30 it stays at zero.
  if (engine::RectTransform* top = topPanel.Get())
    top->set_anchored_position(contentLastPos.y < 0.f ? engine::Vector2{0.f, 0.f} : contentLastPos);
}
