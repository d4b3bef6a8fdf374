#pragma once

#include <functional>
#include <map>
#include <string>

#include "engine/canvas/image.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/selectable.h"
#include "engine/canvas/text.h"
#include "engine/core/behaviour.h"
#include "engine/core/handle.h"
#include "engine/fx/animator.h"
#include "engine/tween/tween.h"
#include "framework/hubs/HubEnums.h"

// One button of the main window's bottom menu: icon pair, label, red dot, and the tap area.
class GameMainWindowMenuItem : public engine::Behaviour {
 public:
  struct ItemsContent {
    std::string selectingName;
    std::string unselectingName;
    std::string itemNameKey;
  };
  // The icons (atlas "ui_main") and the label key of each tab type.
  static const std::map<GameMainPanelType, ItemsContent>& menuItemDic();
  static constexpr const char* kAtlas = "ui_main";

  engine::Handle<engine::RectTransform> circle;
  engine::Handle<engine::Image> selectingIcon;
  engine::Handle<engine::Image> unSelectingIcon;
  engine::Handle<engine::Text> itemNameText;
  engine::Handle<engine::Button> clickBtn;
  engine::Handle<engine::SceneObject> redPoint;
  engine::Handle<engine::Text> redPointNumberText;
  engine::Handle<engine::SceneObject> redPointMax;
  engine::Handle<engine::Animator> redPointAnimator;
  GameMainPanelType menuType = GameMainPanelType::Gallery;
  engine::Handle<engine::Animator> menuItemAnimator;
  int index = 0;
  engine::Tween selectTween;
  engine::Tween unSelectTween;

  // False (with an error line) for a type the table lacks; the item is then left as it was.
  [[nodiscard]] bool SetItem(int index, GameMainPanelType menuType, float clickAreaSize);
  void SetItemClickAreaSize(float width);
  void SetClickAction(std::function<void()> action);
  void SetAsSelectingState();
  void SetAsUnSelectedState();
  void PlaySelectTween();
  void PlayUnSelectTween();
  void HideRedPoint();
  void ShowRedPoint() {}
  void KillTweens();

  // The look the last state gave: true for the selected one (for tests and the resting look).
  bool showsSelected() const { return m_showsSelected; }

 private:
  void PlayState(const char* state, bool selected);
  bool m_showsSelected = false;
  engine::Delegate<>::Token m_clickToken = 0;
  bool m_hasClickToken = false;
};
