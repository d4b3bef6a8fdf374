#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "content/configuration/ConfigSections.h"
#include "engine/canvas/event_handlers.h"
#include "engine/core/behaviour.h"
#include "engine/core/handle.h"
#include "engine/core/vector.h"
#include "ui/widgets/LV_ABanner.h"

// The gallery's banner carousel: full-width banners side by side in an endless loop. It advances by itself (5 s, a
// minute while the cross-promotion banner is on screen), follows a drag and flicks one banner on a fast release.
// Each frame it first snaps toward the chosen banner, then counts the advance time. With fewer than two banners it
// neither moves nor advances.
class LV_GalleryPanelBnSR : public engine::Behaviour,
                            public engine::IBeginDragHandler,
                            public engine::IDragHandler,
                            public engine::IEndDragHandler {
 public:
  static constexpr float repeatSpaceTime = 5.f;
  static constexpr float kCrossPromotionSpaceTime = 60.f;

  bool isDragging = false;
  std::vector<engine::Handle<LV_ABanner>> moveTars;
  float dragSpeed = 0.f;
  float lastDragPos = 0.f;
  // Template values. The step of a snap is minSpeed below minSpeed and at most maxSpeed from there on.
  float minSpeed = 500.f;
  float maxSpeed = 100.f;
  float defaultSpeed = 40.f;
  std::function<void(int)> onChoosingIndexChanged;
  float handDragSpeed = 0.f;
  float dragBeginTime = 0.f;
  int curShowingIndex = 0;
  int showingIndexBeginDrag = 0;
  engine::Vector2 dragBeginPos{};
  engine::Vector2 canvasSize{};
  float repeatMoveNextTimer = 0.f;
  bool isMovingToNext = false;
  int choosingIndex = 0;
  int headIndex = 0;
  int tailIndex = 0;
  std::map<BannerConfigType, std::string> bannerNames;

  void SetMoveTars(const std::vector<engine::Handle<LV_ABanner>>& tars);
  void SetupTarsPos();
  // After a banner left the list: lay the rest out again and snap to the one that now sits at the same place.
  void ResetState();
  // Puts the banner on screen at once, the others following it round the loop.
  void SetChooseBanner(LV_ABanner* bi);
  void ChangeChoosingIndex(int i);
  void ResetRepeatMoveNextTimer() { repeatMoveNextTimer = 0.f; }
  int GetNextIndex(int i) const;
  int GetLastIndex(int i) const;
  void MoveToNext();
  void MoveTars(float d);
  int Count() const { return static_cast<int>(moveTars.size()); }
  // The banner's anchored x, 0 for a missing banner.
  float XOf(int i) const;

  // One frame of the carousel: the snap step, then the advance.
  void Adsorb();
  void RepeatMoveNext(float deltaTime);
  void Update() override;

  // The pointer's drag; `now` is game time in seconds.
  void BeginDrag(engine::Vector2 position, float now);
  void Drag(float deltaX);
  void EndDrag(engine::Vector2 position, float lastDeltaX, float now);
  void on_begin_drag(engine::PointerEventData& e) override;
  void on_drag(engine::PointerEventData& e) override;
  void on_end_drag(engine::PointerEventData& e) override;

 private:
  void SetX(int i, float x);
  void UpdateCurShowingIndex();
  void MoveHeadToTail();
  void MoveTailToHead();
};
