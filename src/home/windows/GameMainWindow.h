#pragma once

#include <functional>
#include <vector>

#include "engine/canvas/rect_transform.h"
#include "engine/core/handle.h"
#include "engine/core/scoped_connection.h"
#include "engine/core/vector.h"
#include "engine/tween/tween.h"
#include "framework/hubs/HubEnums.h"
#include "home/windows/GameMainWindowMenuItem.h"
#include "ui/LV_AWindow.h"
#include "ui/shared/IGameMainPanel.h"

// The home screen: a stack of full-screen tab panels and the bottom menu. One panel shows at a time; another tab
// slides the old panel out and the new one in (0.3 s); a second tap on the selected tab within 0.8 s of game time
// scrolls it to the top. The panels are the direct children of `panelsRoot`, found by their tab-panel contract.
class GameMainWindow : public LV_AWindow {
 public:
  static constexpr float kSlideSeconds = 0.3f;
  static constexpr float kDoubleTapSeconds = 0.8f;

  // The window once it has initialised (null before, and after it is destroyed).
  static GameMainWindow* instance();
  // True from the start of an animated switch until its slide has ended; list cells ignore taps meanwhile (the
  // flag lives with the tab-panel contract, where the cells of every family read it).
  static inline bool& isTweeningPanel = GameMainTabSlide::isTweeningPanel;

  // Tabs a developer road adds after the configured ones (set before the window initialises; the list never
  // holds them otherwise). Their buttons stay hidden, as for every tab outside the fixed four.
  static inline std::vector<GameMainPanelType> extraPanelTypes;

  std::vector<GameMainPanelType> panelTypes;
  engine::Handle<engine::RectTransform> bottomMenuRt;
  std::vector<engine::Handle<GameMainWindowMenuItem>> menuItems;
  int curSelectingIndex = 0;
  int lastSelecedIndex = 0;
  engine::Handle<engine::SceneObject> theFirstMenuItem;
  engine::Handle<engine::RectTransform> panelsRoot;
  std::vector<engine::Handle<engine::RectTransform>> panels;
  std::vector<engine::Handle<engine::RectTransform>> sortedPanels;
  bool isPlayingPanelTween = false;
  engine::Vector2 canvasSize;
  float doubleClickCheck_lastClickMenuTime = -1000.f;
  int doubleClickCheck_lastClickMenuIndex = -1;

  // False when the type is not in the tab list; else the positional switch at the type's first position.
  bool ChangeSelectPanel(GameMainPanelType panelType, std::function<void()> onTweenFinish, bool ignoreTween,
                         bool playAnimation);
  // False for a position out of range, a tab without its panel (one error line), a tap refused during a slide,
  // and a tap on the selected tab (which only feeds the double-tap check).
  bool ChangeSelectPanel(int clickIndex, std::function<void()> onTweenFinish, bool ignoreTween, bool playAnimation);
  GameMainPanelType GetCurSelectingPanelType() const;
  void ShowRedPoint(GameMainPanelType panelType);
  void SetFaceBookActivityActive(bool isActive);
  void SelectMenuItem(int lastSelected, int curSelecting);
  static BottomMainMenuType GetBottomMainMenuType(GameMainPanelType type);
  // The bottom-menu type of a stored number, value for value; Gallery for a number outside the enumeration.
  static GameMainPanelType GetTransformedType(BottomMainMenuType type);
  void CheckToSetFaceBookMenu() {}
  void CheckRedPointShowHide() {}

  // The panel at a tab position (null out of range or for a tab whose panel the template lacks).
  IGameMainPanel* PanelAt(int index) const;

 protected:
  void OnInitProperty(UIWindowProperty& property) override;
  void OnInit() override;
  void OnInitEnd() override;
  void OnBeforeShow(const LV_WindowParamPtr& showData) override;
  void OnAfterShow(const LV_WindowParamPtr& showData) override;
  void OnBeforeHide(const LV_WindowParamPtr& hideData) override;
  void OnAfterHide(const LV_WindowParamPtr& hideData) override;
  void OnDestroyWindow() override;

 private:
  void GetConfigOrders();
  void ReSortPanels();
  void InitMainGamePanels();
  void SetPanels();
  void SetBottomMenuItems();
  void Subscribe();
  void OnClickMenuItem(int index);
  void TweenPanel(int lastSelectedIndex, int curSelecting, std::function<void()> onTweenFinish);
  void OnTweenPanelFinish();
  // A switch that starts while a slide runs first ends that slide, with its end hooks and events, so no panel is
  // switched off under the new one.
  void FinishRunningSlide();
  void SetMenuItemAnimationState();
  void RaiseClickBottomMenue();
  engine::RectTransform* PanelRect(int index) const;
  GameMainWindowMenuItem* MenuItem(int index) const;
  void BringGalleryToFront();

  engine::Tween m_slide;
  int m_slideFrom = 0;
  int m_slideTo = 0;
  std::function<void()> m_slideFinish;
  std::vector<engine::ScopedConnection> m_connections;
};
