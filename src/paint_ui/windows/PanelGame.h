/*
 * Declares the window class whose state ties a paint model, a scrolling list of items and several
 * timed tools together. The window hooks and event handlers are entry points, and the private
 * fields carry what one of them has to remember for the next. Public handles hold the scene
 * objects, while the inline accessors expose private state without letting a caller assign it. The
 * three static functions have no window to read from, so their results can depend on no field of
 * an instance.
 */
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/canvas/image.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/scroll_rect.h"
#include "engine/canvas/selectable.h"
#include "engine/canvas/sprite.h"
#include "engine/core/handle.h"
#include "engine/core/scoped_connection.h"
#include "engine/core/vector.h"
#include "engine/tween/tween.h"
#include "framework/hubs/UIActionArgs.h"
#include "paint/model/IPaintRuntimeData.h"
#include "ui/LV_AWindow.h"

// Forward declarations are enough because the header names these types through handles, pointers
// and references. Code that reads their members needs the full headers, as the registration source
// does.
class GameScrollViewItem;
class HelpTool;
class PaintRoomTool;
class PopVideoController;
class ProgressValue;
class ShowNotice;
struct PaintRoomArgs;
struct HintCountChangedArgs;
struct TriggerPaintBucketArgs;

// The game HUD: a row of colour swatches, the back and hint buttons, the percentage, a notice bubble, a reset-view
// button and the two timed offers (hints, bucket). Its layout follows the remote "hintpostion". It takes the same
// bag as the live paint screen and leaves by the same two exit events.
class PanelGame : public LV_AWindow {
 public:
  static constexpr float kItemGap = 34.f;
  // Taken as width over height, a 1080 by 1920 screen gives 0.5625 and a 1536 by 2048 one gives
  // 0.75, so they fall on opposite sides of 0.65. The base and the extra height add up to 210.
  static constexpr float kBannerHeight = 170.f, kWideBannerExtra = 40.f, kWideAspect = 0.65f;
  static constexpr float kClickColdTime = 1.5f, kClickPopVideoColdTime = 0.5f;
  static constexpr float kNoticeSeconds = 10.f;
  static constexpr float kBucketVideoGuardSeconds = 60.f;
  static constexpr float kBucketTipAnimationDelay = 1.f;
  static constexpr float kCentreTime = 0.4f, kFinishTime = 0.4f, kCloseTime = 0.25f;
  static constexpr const char* kUseBucketCountKey = "UseBucketCountKey";
  static constexpr const char* kRemindWatchAdKey = "IsRemindWatchAd";
  // These are pointers, so == between two of them compares addresses and not text. ShowNoticeImg
  // takes a std::string, which makes the conversion at the call.
  static constexpr const char* kNoticeCompleted = "Completed!";
  static constexpr const char* kNoticeAdNotReady = "The Ad is not ready.";
  static constexpr const char* kNoticeBucket = "Tap a cell to use bucket.";

  // The handles are public because RegisterPanelGame forms pointers to them from outside the
  // class; making a registered one private would stop that function compiling.
  engine::Handle<GameScrollViewItem> itemTemplate;
  engine::Handle<engine::ScrollRect> scroll;
  engine::Handle<engine::RectTransform> _content;
  engine::Handle<engine::Button> backMenuebtn;
  engine::Handle<engine::Image> backbtnImgBg;
  engine::Handle<engine::Image> backbtnImg;
  engine::Handle<HelpTool> m_helpTool;
  engine::Handle<engine::Image> _noticeImg;
  engine::Handle<PaintRoomTool> m_paintRoomTool;
  engine::Handle<PopVideoController> m_PopVideoController;
  std::vector<engine::SpritePtr> finishSprite;
  engine::Handle<engine::Button> locateBtn;
  engine::Handle<engine::RectTransform> progressRoot;
  engine::Handle<engine::RectTransform> topRightRoot, bottomRightUp, bottomRightDown, bottomLeftUp, bottomLeftDown;

  // Where one element of the layout goes: under which anchor, at which anchored position.
  struct Placement {
    // The enumerators correspond by name to the five RectTransform handles from topRightRoot to
    // bottomLeftDown. A new anchor needs an entry in both places.
    enum class Anchor { TopRightRoot, BottomRightUp, BottomRightDown, BottomLeftUp, BottomLeftDown };
    // There is no default value, so a plain local Placement has an indeterminate anchor until one
    // is assigned. Braced initialisation with both members avoids reading it unset.
    Anchor anchor;
    engine::Vector2 position;
  };
  // The optional returned by LayoutFor wraps this whole struct, so a result supplies all four
  // placements or none. Test it before reading a member.
  struct Layout {
    Placement hint, progress, offers, resetView;
  };
  // The layout of a "hintpostion" value; none for a value that keeps the template's.
  static std::optional<Layout> LayoutFor(int hintPosition);
  // Both arguments are floats, so swapping width and height compiles silently and turns 0.5625
  // into about 1.78.
  static float BannerHeightFor(float width, float height);
  static bool IsDarkLabelFor(engine::Color colour);

  void ForceCheckState();
  void ReturnBackBtnStatus();
  void SetHelpCount(int count);
  void UpdateHelpCount();
  void ShowNoticeImg(const std::string& text, bool isCloseByTime, float time);
  void HideNoticeImg();
  void CloseNoticImg();
  bool IsFirstToEnter();
  void BackEvents(bool isClickBack);
  void LocateEvents();
  // The next unfinished colour from a group upward (then the highest one left); by event or chosen directly.
  void SelectNextColour(int fromGroupId, bool byEvent);

  // Returns a reference into the window, not a copy. Copy the string if it must outlive the window
  // or stay unchanged when m_picName is reassigned.
  const std::string& picName() const { return m_picName; }
  int colorBlock() const { return colorBlock_; }
  int helpCount() const { return m_helpCount; }
  int helpBtnPostion() const { return helpBtnPostion_; }
  float banerHeight() const { return banerHeight_; }
  int useBucketCount() const { return m_useBucketCount; }
  bool isCanUseBucket() const { return m_isCanUseBucket; }
  // Reports m_adFlag without looking at the m_bucketVideoGuard tween. Stopping the tween leaves
  // this answer true unless the flag is cleared too.
  bool isBucketVideoGuarded() const { return m_adFlag; }
  // Reads its own flag and not _curSelectedItem, so code that changes the selection has to keep
  // the two in step.
  bool hasChosenColour() const { return m_HasAlreadyChooseColorItem; }
  bool isNoticeShown() const;
  // The list itself is returned by reference, so clearing or growing itemList during a caller's
  // loop can invalidate its iterators.
  const std::vector<engine::Handle<GameScrollViewItem>>& items() const { return itemList; }
  GameScrollViewItem* curSelectedItem() const { return _curSelectedItem.Get(); }

 protected:
  void OnInitProperty(UIWindowProperty& property) override;
  void OnInit() override;
  void OnBeforeShow(const LV_WindowParamPtr& showData) override;
  void OnAfterShow(const LV_WindowParamPtr& showData) override;
  void OnBeforeHide(const LV_WindowParamPtr& hideData) override;
  void OnAfterHide(const LV_WindowParamPtr& hideData) override;
  void OnClickButton(engine::SceneObject* button) override;
  void OnAndroidBackDown() override;
  void OnDestroyWindow() override;

 private:
  void ApplyLayout(int hintPosition);
  void IsHaveAdBanner(bool show);
  void LoadPopVideoConfig();
  void LoadRecordPicNames();
  void Subscribe();
  void Unsubscribe();
  void initScrollItem();
  void DestroyItems();
  void __AdjustGameScrollViewItemPos();
  // onFinish is held by value, but a captured pointer does not keep its object alive. Calling an
  // empty std::function throws std::bad_function_call.
  void __AdjustGameScrollViewItemPosWithEffect(int fromIndex, std::function<void()> onFinish);
  void __AdjustScrollViewPosToCurItem();
  void __OnClickColorBlock(int gid, ClickColorBlockArgs::TriggerType triggerType);
  void onClickColorBlock_Orgin(const ClickColorBlock_OrginArgs& args);
  void OnPaintRoom(const PaintRoomArgs& args);
  // Group ids and list indexes are both plain ints, so the compiler cannot catch one passed as the
  // other. This handler and AfterFinishAnimation take an id, whereas PlayTweenting and ItemAt take
  // an index.
  void OnFinishRoomGroup(int groupID);
  void PlayTweenting(int index, std::function<void()> onFinish);
  void AfterFinishAnimation(int groupID);
  void OnPreFinishAllPaint();
  void OnFinishAllPaint(const std::string& picNameID);
  void OnLikeViewClickQuit();
  void OnClickBackMeneuBtn(bool fromBackKey);
  void OnClickHelpBtn();
  void SendUseHelpMsg();
  // The argument is a pointer, unlike the references taken by OnPaintRoom and
  // OnTriggerPaintBucket, so the signature admits null.
  void OnHintCountChanged(const HintCountChangedArgs* args);
  void OnVideoChanged(bool canWatchVideo);
  void OnADAwardHintShow(int awardCount, bool shouldKeepStay);
  void OnPopVideoBtnClick();
  void OnPopVideoTimeEnd();
  void OnTriggerPaintBucket(const TriggerPaintBucketArgs& args);
  void __OnPaintToolClick();
  void __OnFirstUseBucket();
  void __OnUseBucket();
  void __OnBucketArmed();
  void __OnPaintToolTimeEnd();
  void SendPaintToolClose(bool use);
  void StopBucketVideoGuard();
  float ProgressOf(const RuntimeRoomGroupPtr& group) const;
  GameScrollViewItem* ItemAt(int index) const;
  void ShowBackButton(bool on);

  std::string m_picName;
  std::vector<RuntimeRoomGroupPtr> runtimeRoomGroup;
  int AllCount = 10;
  std::vector<engine::Handle<GameScrollViewItem>> itemList;
  engine::Vector2 itemSize;
  engine::Handle<GameScrollViewItem> _curSelectedItem;
  int colorBlock_ = 0;
  bool isFinish = false;
  int m_helpCount = 0;
  int helpBtnPostion_ = 0;
  bool m_CanWatchVideoAD = false;
  bool isCanClickReturnBtn = true;
  // Starting at -1e9 puts the previous click far in the past: at clock time 0 the elapsed time is
  // 1e9 seconds, well beyond cold times of 1.5 and 0.5. Starting at 0 would make a click soon
  // after the clock begins look like a repeat. A double still resolves fractions of a second at
  // this size.
  double clickLocateTime = -1e9;
  double clickPopVideoTime = -1e9;
  float originalScrollheight = 0.f;
  // One float per bottom anchor keeps a single coordinate, not a whole position; topRightRoot has
  // no counterpart here.
  float old_bottomRightUp = 0.f, old_bottomRightDown = 0.f, old_bottomLeftUp = 0.f, old_bottomLeftDown = 0.f;
  // Starts at the base height, so banerHeight() gives 170 even before a screen size has been
  // considered.
  float banerHeight_ = kBannerHeight;
  engine::Handle<ShowNotice> _showNotice;
  engine::Tween m_noticeTimer;
  bool m_isNeedWatchAd = true;
  engine::Tween m_bucketVideoGuard;
  bool m_adFlag = false;
  int m_useBucketCount = 0;
  bool m_isCanUseBucket = false;
  bool m_HasAlreadyChooseColorItem = false;
  bool m_leaving = false;
  bool m_adListening = false;
  // Shared ownership keeps the model alive while the window holds it, and const prevents changes
  // through this pointer.
  std::shared_ptr<const IPaintRuntimeData> m_runtime;
  // Keeping the tweens in fields lets a later method reach an animation after the method that
  // started it has returned.
  engine::Tween m_centre;
  engine::Tween m_hintFlight;
  // Members are destroyed in reverse order of declaration, so as the last one this vector goes
  // before the tweens, model pointer and item list. Keep it last so that connections do not
  // outlast the state above them.
  std::vector<engine::ScopedConnection> m_connections;
};
