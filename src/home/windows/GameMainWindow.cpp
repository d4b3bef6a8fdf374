/*
 * Runs the tabbed home screen: it takes the tab order from the configuration, pairs each tab with
 * its panel and menu button, and moves between panels by a slide or at once. A tab's position
 * indexes panelTypes, sortedPanels and menuItems alike, so a missing panel or button keeps an
 * empty slot. A tap goes through OnClickMenuItem and ChangeSelectPanel to TweenPanel, and
 * OnTweenPanelFinish closes the slide with its event, panel hooks and callback; some hub events
 * enter the same switch. curSelectingIndex moves when a switch starts, while m_slideFrom and
 * m_slideTo keep the ends of the running slide.
 */
#include "home/windows/GameMainWindow.h"

#include <algorithm>
#include <string>
#include <utility>

#include "ads_analytics/EventMgr.h"
#include "app_shell/RedPointMgr.h"
#include "content/configuration/ServerConfigHelper.h"
#include "engine/core/instantiate.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/tween/tween_shortcuts.h"
#include "framework/GameUtil.h"
#include "framework/hubs/GameResponse.h"
#include "framework/hubs/HubEvent.h"
#include "framework/hubs/LorviResponse.h"
#include "framework/hubs/UIAction.h"
#include "framework/hubs/UIBridge.h"
#include "ui/UIManager.h"
#include "ui/shared/IGameMainPanel.h"

namespace {

engine::Handle<GameMainWindow> g_instance;

float GameNow() { return static_cast<float>(engine::Time::Game()); }

}  // namespace

GameMainWindow* GameMainWindow::instance() { return g_instance.Get(); }

void GameMainWindow::OnInitProperty(UIWindowProperty& property) {
  property.windowType = UIWindowType::Normal;
  property.bgMaskMode = UIWindowBgMaskMode::None;
}

void GameMainWindow::OnInit() {
  // Registered before the panels are initialised, so instance() already answers inside their
  // PanelInit.
  g_instance = engine::Handle<GameMainWindow>(this);
  isTweeningPanel = false;
  const auto [w, h] = GameUtil::GetUICanvasSize();
  canvasSize = {w, h};
  panels.clear();
  if (engine::RectTransform* root = panelsRoot.Get()) {
    // Only direct children that have a rect transform are collected; their order here does not
    // matter, since ReSortPanels puts them in tab order.
    for (engine::Transform* child : root->transform()->children())
      if (auto* rt = child->sceneObject()->GetComponent<engine::RectTransform>()) panels.emplace_back(rt);
  }
  // The order of these calls counts: the tab list decides the panel slots, PanelInit runs on the
  // sorted panels before SetPanels switches the later ones off, and the buttons are made from the
  // same tab list.
  GetConfigOrders();
  ReSortPanels();
  InitMainGamePanels();
  SetPanels();
  SetBottomMenuItems();
  // The notch adjustment of the bar (88 units taller) never applies: the notch test answers false here.
  Subscribe();
}

void GameMainWindow::GetConfigOrders() {
  panelTypes.clear();
  for (BottomMainMenuType t : ServerConfigHelper::GetAndParseBottomMainMenuTypes())
    panelTypes.push_back(GetTransformedType(t));
  // Extras already in the list are skipped, so an extra never adds a second tab of a configured
  // type. Repeats within the configuration itself are kept.
  for (GameMainPanelType extra : extraPanelTypes)
    if (std::find(panelTypes.begin(), panelTypes.end(), extra) == panelTypes.end()) panelTypes.push_back(extra);
}

void GameMainWindow::ReSortPanels() {
  sortedPanels.clear();
  for (GameMainPanelType type : panelTypes) {
    engine::Handle<engine::RectTransform> found;
    for (const auto& p : panels) {
      engine::RectTransform* rt = p.Get();
      IGameMainPanel* panel = rt ? IGameMainPanel::Of(rt->sceneObject()) : nullptr;
      if (panel && panel->GetGameMainPanelType() == type) {
        found = p;
        break;
      }
    }
    // Pushed even when nothing was found: the empty handle keeps later panels at their tab
    // positions. With types A, B, C and no panel for B, C still sits at 2.
    sortedPanels.push_back(found);
  }
}

void GameMainWindow::InitMainGamePanels() {
  for (int i = 0; i < static_cast<int>(sortedPanels.size()); ++i)
    if (IGameMainPanel* p = PanelAt(i)) p->PanelInit();
}

void GameMainWindow::SetPanels() {
  // Starts at 1 because position 0 is the tab selected at the start; OnBeforeShow switches the
  // selected panel on.
  for (int i = 1; i < static_cast<int>(sortedPanels.size()); ++i)
    if (engine::RectTransform* rt = PanelRect(i)) rt->sceneObject()->SetActive(false);
}

void GameMainWindow::SetBottomMenuItems() {
  menuItems.clear();
  engine::SceneObject* first = theFirstMenuItem.Get();
  if (!first) {
    LOG_ERROR("GameMainWindow: the template has no menu button");
    return;
  }
  const int count = static_cast<int>(panelTypes.size());
  // Hidden tabs count too: five types on a canvas 1000 wide give 200 for each button. With no
  // types the loop below does not run, and the test avoids a division by zero.
  const float width = count > 0 ? canvasSize.x / static_cast<float>(count) : canvasSize.x;
  engine::Handle<GameMainWindow> self(this);
  for (int i = 0; i < count; ++i) {
    engine::SceneObject* go =
        i == 0 ? first : engine::Instantiate(first, first->transform()->parent(), engine::Keep::Local);
    go->SetName("MenuItem" + std::to_string(i));
    auto* item = go->GetComponent<GameMainWindowMenuItem>();
    // Stored even when null, so that the buttons after it keep their tab positions; MenuItem and
    // the loops over the list test for null.
    menuItems.emplace_back(item);
    if (!item) continue;
    if (!item->SetItem(i, panelTypes[i], width)) continue;
    if (i == curSelectingIndex) item->SetAsSelectingState();
    else item->SetAsUnSelectedState();
    // The position is captured by value and the window through a handle, so a tap that comes after
    // the window has gone does nothing.
    item->SetClickAction([self, i] {
      if (GameMainWindow* w = self.Get()) w->OnClickMenuItem(i);
    });
    const GameMainPanelType t = panelTypes[i];
    const bool shown = t == GameMainPanelType::Gallery || t == GameMainPanelType::Mine ||
                       t == GameMainPanelType::FaceBookAct || t == GameMainPanelType::Discovery;
    // A hidden button stays in menuItems, so positions do not shift and code can still select its
    // tab.
    if (!shown) go->SetActive(false);
  }
}

void GameMainWindow::Subscribe() {
  m_connections.clear();
  // The callbacks that use the window hold this handle instead of a bare pointer and check it on
  // each call. The connections are kept in m_connections, which OnDestroyWindow clears.
  engine::Handle<GameMainWindow> self(this);
  m_connections.push_back(
      GameResponse::Data::onCollectedEventPics.Connect([self](const std::shared_ptr<CollectedEventPicsArgs>&) {
        if (GameMainWindow* w = self.Get()) w->BringGalleryToFront();
      }));
  m_connections.push_back(GameResponse::Data::onCollectedBonusEventPics.Connect([self] {
    if (GameMainWindow* w = self.Get()) w->BringGalleryToFront();
  }));
  m_connections.push_back(
      UIBridge::onStoryDetailViewAfterShow.Connect([self](const std::shared_ptr<StoryDetailViewAfterShowArgs>&) {
        GameMainWindow* w = self.Get();
        if (w && w->IsShown())
          if (UIManager* mgr = UIManager::Instance()) mgr->HideWindow<GameMainWindow>(true, nullptr);
      }));
  m_connections.push_back(
      UIBridge::onStoryDetailViewHandHide.Connect([self](const std::shared_ptr<StoryDetailViewHandHideArgs>&) {
        GameMainWindow* w = self.Get();
        if (!w) return;
        if (!w->IsShown())
          if (UIManager* mgr = UIManager::Instance()) mgr->ShowWindow<GameMainWindow>(nullptr);
        // Switches without a slide, so the story tab is in place at once when the main window
        // returns from the detail view.
        if (GameMainWindow* i = instance()) (void)i->ChangeSelectPanel(GameMainPanelType::Story, nullptr, true, false);
      }));
  m_connections.push_back(LorviResponse::OnGetTalkTextLikeMessage.Connect([self] {
    GameMainWindow* w = self.Get();
    if (w && w->GetCurSelectingPanelType() != GameMainPanelType::Story) w->ShowRedPoint(GameMainPanelType::Story);
  }));
  // Settings changes reach this window but change nothing in it.
  m_connections.push_back(
      UIBridge::onSettingValueChanged.Connect([](const std::shared_ptr<SettingValueChangedArgs>&) {}));
}

void GameMainWindow::BringGalleryToFront() {
  // ignoreTween does not skip the slide here: it lets this switch cut into a running one, where a
  // tap would be refused. The panel still slides in because playAnimation is true.
  if (GetCurSelectingPanelType() != GameMainPanelType::Gallery)
    (void)ChangeSelectPanel(
        GameMainPanelType::Gallery, [] {}, true, true);
}

void GameMainWindow::OnInitEnd() {
  for (int i = 0; i < static_cast<int>(sortedPanels.size()); ++i)
    if (IGameMainPanel* p = PanelAt(i)) p->OnPanelInitEnd();
  // The likes gathered while the app was away; the red-dot manager starts with the data, so a window made before
  // it (the start-up window preloads this one) finds none to add yet.
  if (RedPointMgr* redPoints = RedPointMgr::InstanceNotAutoCreate()) redPoints->CheckLeavLike();
}

void GameMainWindow::OnBeforeShow(const LV_WindowParamPtr&) {
  // The selected panel may still be off, as position 0 is left as the template has it; it goes on
  // before its hook runs.
  if (engine::RectTransform* rt = PanelRect(curSelectingIndex)) rt->sceneObject()->SetActive(true);
  if (IGameMainPanel* p = PanelAt(curSelectingIndex)) p->OnBeforeShow();
}

void GameMainWindow::OnAfterShow(const LV_WindowParamPtr&) {
  if (IGameMainPanel* p = PanelAt(curSelectingIndex)) p->OnAfterShow();
  // Puts the buttons back into their resting states, without the select and unselect transitions.
  SetMenuItemAnimationState();
}

void GameMainWindow::OnBeforeHide(const LV_WindowParamPtr&) {
  if (IGameMainPanel* p = PanelAt(curSelectingIndex)) p->OnBeforeHide();
}

void GameMainWindow::OnAfterHide(const LV_WindowParamPtr&) {
  if (IGameMainPanel* p = PanelAt(curSelectingIndex)) p->OnAfterHide();
}

void GameMainWindow::OnDestroyWindow() {
  // The slide is dropped without its end event, hooks or callback. The flags are cleared by hand
  // because isTweeningPanel is shared beyond this window, and left true it would keep list cells
  // ignoring taps.
  if (m_slide.is_active()) m_slide.kill();
  isPlayingPanelTween = false;
  isTweeningPanel = false;
  for (int i = 0; i < static_cast<int>(sortedPanels.size()); ++i)
    if (IGameMainPanel* p = PanelAt(i)) p->OnPanelDestory();
  m_connections.clear();
  // Cleared only if it still points here, so a newer window that has registered itself in the
  // meantime stays reachable.
  if (g_instance.Get() == this) g_instance = {};
}

GameMainPanelType GameMainWindow::GetTransformedType(BottomMainMenuType type) {
  const int n = static_cast<int>(type);
  // The two enumerations share their numbers from 0 to 6: 4 becomes the panel type numbered 4,
  // while 7 or -1 becomes Gallery.
  return n >= 0 && n <= 6 ? static_cast<GameMainPanelType>(n) : GameMainPanelType::Gallery;
}

BottomMainMenuType GameMainWindow::GetBottomMainMenuType(GameMainPanelType type) {
  return static_cast<BottomMainMenuType>(static_cast<int>(type));
}

engine::RectTransform* GameMainWindow::PanelRect(int index) const {
  if (index < 0 || index >= static_cast<int>(sortedPanels.size())) return nullptr;
  return sortedPanels[static_cast<size_t>(index)].Get();
}

IGameMainPanel* GameMainWindow::PanelAt(int index) const {
  // The panel contract is looked up from the scene object on each call, so no interface pointer is
  // kept that could outlive its panel.
  engine::RectTransform* rt = PanelRect(index);
  return rt ? IGameMainPanel::Of(rt->sceneObject()) : nullptr;
}

GameMainWindowMenuItem* GameMainWindow::MenuItem(int index) const {
  if (index < 0 || index >= static_cast<int>(menuItems.size())) return nullptr;
  return menuItems[static_cast<size_t>(index)].Get();
}

GameMainPanelType GameMainWindow::GetCurSelectingPanelType() const {
  GameMainWindowMenuItem* item = MenuItem(curSelectingIndex);
  return item ? item->menuType : GameMainPanelType::Gallery;
}

bool GameMainWindow::ChangeSelectPanel(GameMainPanelType panelType, std::function<void()> onTweenFinish,
                                       bool ignoreTween, bool playAnimation) {
  for (int i = 0; i < static_cast<int>(panelTypes.size()); ++i)
    if (panelTypes[static_cast<size_t>(i)] == panelType)
      return ChangeSelectPanel(i, std::move(onTweenFinish), ignoreTween, playAnimation);
  return false;
}

bool GameMainWindow::ChangeSelectPanel(int clickIndex, std::function<void()> onTweenFinish, bool ignoreTween,
                                       bool playAnimation) {
  // Both lists are checked because they can differ in length: menuItems stays empty when the
  // template has no menu button, and then each switch is refused here.
  if (clickIndex < 0 || clickIndex >= static_cast<int>(menuItems.size()) ||
      clickIndex >= static_cast<int>(sortedPanels.size()))
    return false;
  // Checked before any state changes, so a refused switch leaves the selection, the running slide
  // and the current panel as they were.
  if (!PanelRect(clickIndex)) {
    LOG_ERROR("GameMainWindow: tab " + std::to_string(clickIndex) + " (panel type " +
              std::to_string(static_cast<int>(panelTypes[static_cast<size_t>(clickIndex)])) +
              ") has no panel in the template; the switch is refused");
    return false;
  }
  // The animated branch slides and reports the change through events. The other swaps the panels
  // within this call; it does not call onTweenFinish, and it has no test for a tab that is already
  // selected.
  if (playAnimation) {
    if (!ignoreTween && isPlayingPanelTween) return false;
    if (clickIndex == curSelectingIndex) {
      const float now = GameNow();
      // Both taps must land on the tab while it is selected, since the tap that switches to it is
      // not recorded. Taps at 10.0 and 10.5 s are 0.5 s apart, under 0.8, so the second scrolls to
      // the top; one at 11.0 would do so again, as the time is stored on each tap.
      if (clickIndex == doubleClickCheck_lastClickMenuIndex &&
          now - doubleClickCheck_lastClickMenuTime < kDoubleTapSeconds)
        if (IGameMainPanel* p = PanelAt(curSelectingIndex)) p->SetToTop();
      doubleClickCheck_lastClickMenuIndex = clickIndex;
      doubleClickCheck_lastClickMenuTime = now;
      return false;
    }
    // Must come before the indices change and before isTweeningPanel is set: ending the old slide
    // clears that flag and runs its hooks and callback, which should still see the old selection.
    FinishRunningSlide();
    lastSelecedIndex = curSelectingIndex;
    curSelectingIndex = clickIndex;
    isTweeningPanel = true;
    RaiseEvent(UIBridge::onChangePanelStart, [&](ChangePanelStartArgs& a) {
      a.lastMenuType = panelTypes[static_cast<size_t>(lastSelecedIndex)];
      a.curMenuType = panelTypes[static_cast<size_t>(curSelectingIndex)];
      a.lastShowingIndex = lastSelecedIndex;
      a.curShowingIndex = curSelectingIndex;
    });
    if (IGameMainPanel* p = PanelAt(lastSelecedIndex)) p->OnBeforeHide();
    // This hook runs before TweenPanel switches the new panel on, so a panel must not count on
    // being active here. The instant branch below switches it on first.
    if (IGameMainPanel* p = PanelAt(curSelectingIndex)) p->OnBeforeShow();
    SelectMenuItem(lastSelecedIndex, curSelectingIndex);
    TweenPanel(lastSelecedIndex, curSelectingIndex, std::move(onTweenFinish));
  } else {
    FinishRunningSlide();
    lastSelecedIndex = curSelectingIndex;
    curSelectingIndex = clickIndex;
    // Off first, then on: when both positions are the same tab, the panel ends up switched on.
    if (engine::RectTransform* old = PanelRect(lastSelecedIndex)) old->sceneObject()->SetActive(false);
    if (engine::RectTransform* now = PanelRect(curSelectingIndex)) {
      now->sceneObject()->SetActive(true);
      now->transform()->SetLocalPosition({0, 0, 0});
    }
    if (IGameMainPanel* p = PanelAt(lastSelecedIndex)) p->OnBeforeHide();
    if (IGameMainPanel* p = PanelAt(curSelectingIndex)) p->OnBeforeShow();
    SelectMenuItem(lastSelecedIndex, curSelectingIndex);
  }
  // Raised on both branches once the selection has moved; for an animated switch the slide is only
  // just starting. Refused switches and taps on the selected tab return earlier and raise nothing.
  RaiseClickBottomMenue();
  return true;
}

void GameMainWindow::RaiseClickBottomMenue() {
  GameMainWindowMenuItem* item = MenuItem(curSelectingIndex);
  if (!item) return;
  const BottomMainMenuType type = GetBottomMainMenuType(item->menuType);
  RaiseEvent(UIAction::onClickBottomMenue, [&](ClickBottomMenueArgs& a) {
    a.munueIndex = static_cast<int>(type);
    a.bottomMainMenue = type;
  });
}

void GameMainWindow::OnClickMenuItem(int index) {
  // Ignores the tap while more than one finger is down, so pressing two tabs together does not
  // start two switches.
  if (engine::Input::instance().touch_count() > 1) return;
  if (index == 3) {
    EventMgr::SendEnterComic("home");
    if (LorviResponse::OnOpenStoryFromGallery.HasHandlers()) LorviResponse::OnOpenStoryFromGallery.Raise();
  }
  (void)ChangeSelectPanel(index, nullptr, false, true);
}

void GameMainWindow::TweenPanel(int lastSelectedIndex, int curSelecting, std::function<void()> onTweenFinish) {
  engine::RectTransform* oldRt = PanelRect(lastSelectedIndex);
  engine::RectTransform* newRt = PanelRect(curSelecting);
  if (newRt) newRt->sceneObject()->SetActive(true);
  const float w = canvasSize.x;
  // A higher position comes in from the right. From 0 to 2 on a canvas 1080 wide, the new panel
  // starts at x = 1080 and the old one leaves to -1080; from 2 to 0 both signs flip.
  const float dir = lastSelectedIndex < curSelecting ? 1.f : -1.f;
  if (newRt) newRt->transform()->SetLocalPosition({dir * w, 0, 0});
  // The ends are stored apart from the selection because FinishRunningSlide and OnTweenPanelFinish
  // must work on the slide that ran, whatever the selection is by then.
  m_slideFrom = lastSelectedIndex;
  m_slideTo = curSelecting;
  m_slideFinish = std::move(onTweenFinish);
  m_slide = engine::TweenManager::sequence();
  if (oldRt && oldRt != newRt) {
    engine::Handle<engine::RectTransform> oldHandle(oldRt);
    m_slide.join(engine::tweens::local_move_x(oldRt->transform(), -dir * w, kSlideSeconds).on_complete([oldHandle] {
      if (engine::RectTransform* rt = oldHandle.Get()) rt->sceneObject()->SetActive(false);
    }));
  }
  // Joined rather than appended, so both panels move together and stay edge to edge.
  if (newRt) m_slide.join(engine::tweens::local_move_x(newRt->transform(), 0, kSlideSeconds));
  engine::Handle<GameMainWindow> self(this);
  m_slide.on_complete([self] {
    if (GameMainWindow* win = self.Get()) win->OnTweenPanelFinish();
  });
  isPlayingPanelTween = true;
  if (GameMainWindowMenuItem* item = MenuItem(curSelecting)) item->HideRedPoint();
}

void GameMainWindow::FinishRunningSlide() {
  // Without this test a switch made while nothing slides would raise the end event and hooks for a
  // slide long over.
  if (!isPlayingPanelTween) return;
  if (m_slide.is_active()) m_slide.kill();
  m_slide = {};
  const float w = canvasSize.x;
  const float dir = m_slideFrom < m_slideTo ? 1.f : -1.f;
  if (engine::RectTransform* old = PanelRect(m_slideFrom); old && m_slideFrom != m_slideTo) {
    // The killed tweens no longer do this, so both panels are put where the slide would have left
    // them. If 0 to 1 is cut short by a tap that may interrupt it and leads back to 0, panel 0
    // goes off here and TweenPanel switches it on again.
    old->transform()->SetLocalPosition({-dir * w, 0, 0});
    old->sceneObject()->SetActive(false);
  }
  if (engine::RectTransform* now = PanelRect(m_slideTo)) now->transform()->SetLocalPosition({0, 0, 0});
  OnTweenPanelFinish();
}

void GameMainWindow::OnTweenPanelFinish() {
  // Lets the end run once per slide, whether it comes from the sequence or from
  // FinishRunningSlide. The flags drop before the event, hooks and callback, so code called from
  // them can start another animated switch without being refused.
  if (!isPlayingPanelTween) return;
  isPlayingPanelTween = false;
  isTweeningPanel = false;
  m_slide = {};
  RaiseEvent(UIBridge::onChangePanelEnd, [&](ChangePanelEndArgs& a) {
    a.lastMenuType = panelTypes[static_cast<size_t>(m_slideFrom)];
    a.curMenuType = panelTypes[static_cast<size_t>(m_slideTo)];
    a.lastShowingIndex = m_slideFrom;
    a.curShowingIndex = m_slideTo;
  });
  if (IGameMainPanel* p = PanelAt(m_slideFrom)) p->OnAfterHide();
  if (IGameMainPanel* p = PanelAt(m_slideTo)) p->OnAfterShow();
  // The member is emptied before the call, so a callback that starts a new slide can store its own
  // finish action without losing it.
  if (auto finish = std::exchange(m_slideFinish, nullptr)) finish();
}

void GameMainWindow::SelectMenuItem(int lastSelected, int curSelecting) {
  // Unselect comes first, so if both positions are equal the button ends in the selected look.
  if (GameMainWindowMenuItem* item = MenuItem(lastSelected)) item->PlayUnSelectTween();
  if (GameMainWindowMenuItem* item = MenuItem(curSelecting)) item->PlaySelectTween();
}

void GameMainWindow::SetMenuItemAnimationState() {
  if (curSelectingIndex >= 0 && curSelectingIndex < static_cast<int>(menuItems.size())) {
    for (int i = 0; i < static_cast<int>(menuItems.size()); ++i) {
      GameMainWindowMenuItem* item = MenuItem(i);
      if (!item || !item->sceneObject()->ActiveSelf()) continue;
      if (i == curSelectingIndex) item->SetAsSelectingState();
      else item->SetAsUnSelectedState();
    }
  } else {
    // Reached when the selection lies outside the button list, which includes an empty list; the
    // selection then falls back to the first tab.
    curSelectingIndex = 0;
    if (GameMainWindowMenuItem* item = MenuItem(0)) item->SetAsSelectingState();
  }
}

void GameMainWindow::ShowRedPoint(GameMainPanelType panelType) {
  // Stops at the first button of the type, the same one that a switch by type would choose.
  for (const auto& h : menuItems)
    if (GameMainWindowMenuItem* item = h.Get(); item && item->menuType == panelType) {
      item->ShowRedPoint();
      return;
    }
}

void GameMainWindow::SetFaceBookActivityActive(bool isActive) {
  GameMainWindowMenuItem* activity = nullptr;
  for (const auto& h : menuItems)
    if (GameMainWindowMenuItem* item = h.Get(); item && item->menuType == GameMainPanelType::Activity) activity = item;
  if (!activity) return;
  activity->sceneObject()->SetActive(isActive);
  // Switching the button off shares its width among the others: with five buttons on a canvas 1000
  // wide, each gets 200 while it is on and 250 while it is off.
  const int count = static_cast<int>(menuItems.size()) - (isActive ? 0 : 1);
  // Reached with 0 when the hidden button is the sole one; returning here avoids dividing by zero.
  if (count <= 0) return;
  for (const auto& h : menuItems)
    if (GameMainWindowMenuItem* item = h.Get()) item->SetItemClickAreaSize(canvasSize.x / static_cast<float>(count));
}
