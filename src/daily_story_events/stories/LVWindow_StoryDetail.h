#pragma once

#include <optional>
#include <string>
#include <vector>

#include "content/configuration/ConfigSections.h"
#include "daily_story_events/stories/LV_GushiImgItem.h"
#include "daily_story_events/stories/StoryGridLayout.h"
#include "engine/canvas/raw_image.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/selectable.h"
#include "engine/canvas/text.h"
#include "engine/core/handle.h"
#include "engine/core/vector.h"
#include "ui/LV_AWindow.h"
#include "ui/LV_IWindowAnimate.h"
#include "ui/lists/AdsorbSrToolArgs.h"
#include "ui/lists/LV_AttachSRTool.h"

// One story book: a top block with the cover, title, author and portrait, and below it a recycled grid of the
// book's pages. It slides in from the right and out again; the counted top mask is held over both slides so no tap
// lands mid-slide. The book to show is the class-wide `storyNameId`, which outlives the window's hiding: the screen
// flow reopens the same book after a picture picked here is left.
class LVWindow_StoryDetail : public LV_AWindow, public LV_IWindowAnimate {
 public:
  static constexpr const char* kClassName = "LVWindow_StoryDetail";
  // The bag key a caller that cannot reach ShowView (the gallery's story banner) passes the story name under.
  static constexpr const char* kStoryNameKey = "storyName";
  static constexpr float kSlideSeconds = 0.3f;
  static inline std::string storyNameId;

  engine::Handle<engine::RectTransform> contentPanel;
  engine::Handle<engine::Button> backBtn;
  engine::Handle<engine::RectTransform> topPanel;
  engine::Handle<engine::SceneObject> coverLoading;
  engine::Handle<engine::RawImage> coverImg;
  engine::Handle<engine::RawImage> authorIcon;
  engine::Handle<engine::Text> titleTxt;
  engine::Handle<engine::Text> authorTxt;
  engine::Handle<LV_AttachSRTool> picScollRectList;
  engine::Handle<engine::RectTransform> storyPicItem;
  engine::Handle<engine::RectTransform> noPicTip;
  std::vector<engine::Handle<LV_GushiImgItem>> storyPicItemList;
  std::optional<StoryDataObj> storyData;  // a copy: the cells' click records point into it
  engine::Vector2 contentLastPos{0.f, 0.f};

  // Does nothing for an empty name; otherwise stores it and shows the window (animated when `ani`).
  static void ShowView(bool ani, const std::string& storyName);

  void EnterAnimation(const LV_WindowParamPtr& showData, std::function<void()> onComplete) override;
  void ExitAnimation(const LV_WindowParamPtr& hideData, std::function<void()> onComplete) override;

  void RefreshView();
  void OnBackClick();
  void OnPicIDChange(const AdsorbSrToolArgs& args);
  void OnScollrRect(engine::Vector2 value);

  const StoryGridLayout& layout() const { return m_layout; }
  int topMaskHolds() const { return m_topMaskHolds; }
  int PageCount() const { return storyData ? static_cast<int>(storyData->storyItems.size()) : 0; }

 protected:
  void OnInitProperty(UIWindowProperty& property) override;
  void OnInitEnd() override;
  void OnBeforeShow(const LV_WindowParamPtr& showData) override;
  void OnAfterShow(const LV_WindowParamPtr& showData) override;
  void OnBeforeHide(const LV_WindowParamPtr& hideData) override;
  void OnAfterHide(const LV_WindowParamPtr& hideData) override;
  void OnAndroidBackDown() override;
  void OnDestroyWindow() override;

 private:
  void InitPicScollRect();
  void SetPicContentSize();
  void SetPicItems();
  void RefreshTopBlock();
  void OpenTopMask();
  void CloseTopMask();

  StoryGridLayout m_layout;
  int m_topMaskHolds = 0;
  bool m_initDone = false;
};
