#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/canvas/canvas.h"
#include "engine/canvas/canvas_scaler.h"
#include "engine/canvas/event_system.h"
#include "engine/canvas/image.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/selectable.h"
#include "engine/core/behaviour.h"
#include "engine/core/scene_object.h"
#include "engine/input/input.h"
#include "support/test_world.h"
#include "support/ui_test_driver.h"
#include "ui/UIManager.h"

// Counts what the event system hands a dragged object.
class DragCounter : public engine::Behaviour,
                    public engine::IBeginDragHandler,
                    public engine::IDragHandler,
                    public engine::IEndDragHandler {
 public:
  int begins = 0, drags = 0, ends = 0;
  engine::Vector2 press, last;
  void on_begin_drag(engine::PointerEventData& e) override {
    ++begins;
    press = e.press_position;
  }
  void on_drag(engine::PointerEventData& e) override {
    ++drags;
    last = e.position;
  }
  void on_end_drag(engine::PointerEventData& e) override {
    ++ends;
    last = e.position;
  }
};

// Counts the frames the input snapshot says the back key went down.
class BackCounter : public engine::Behaviour {
 public:
  int presses = 0;
  void Update() override { presses += engine::Input::instance().back_pressed() ? 1 : 0; }
};

// Sets an object active or inactive after a number of frames (a window that a flow shows or hides later).
class ActivateLater : public engine::Behaviour {
 public:
  engine::SceneObject* target = nullptr;
  bool active = true;
  int frames = 0;
  void Update() override {
    if (frames-- == 0 && target) target->SetActive(active);
  }
};

// Shows or hides a window of a registered class through the window manager after a number of frames (a flow that
// opens or closes it later).
class WindowLater : public engine::Behaviour {
 public:
  std::string windowClass;
  bool show = true;
  int frames = 0;
  void Update() override {
    if (frames-- != 0) return;
    UIManager* mgr = UIManager::Instance();
    if (show) {
      mgr->ShowWindow(windowClass, false);
    } else {
      mgr->HideWindow(windowClass, false);
    }
  }
};

// A test scene as a window would hold it: a root canvas (1080x1920, raycast) with a panel holding "OkBtn" (a button
// whose clicks are counted), a drag area "Slider" and an inactive "Hidden"; a root "Backs" counting back presses.
// One frame has run, so the canvases were placed and the raycasts see them.
class DriverScene : public ::testing::Test {
 protected:
  void SetUp() override {
    canvasObj = engine::SceneObject::Create("Canvas");
    engine::EnsureRectTransform(canvasObj);
    canvasObj->AddComponent<engine::Canvas>();
    canvasObj->AddComponent<engine::CanvasScaler>();
    canvasObj->AddComponent<engine::GraphicRaycaster>();
    panel = Ui("Panel", {0, 300}, {600, 600}, canvasObj);
    okBtn = Ui("OkBtn", {0, 0}, {300, 120}, panel);
    okBtn->AddComponent<engine::Image>();
    okBtn->AddComponent<engine::Button>()->on_click.Add([this] { ++clicks; });
    slider = Ui("Slider", {0, -400}, {800, 200}, canvasObj);
    slider->AddComponent<engine::Image>();
    drags = slider->AddComponent<DragCounter>();
    hidden = Ui("Hidden", {0, -700}, {200, 100}, canvasObj);
    hidden->AddComponent<engine::Image>();
    hidden->SetActive(false);
    backs = engine::SceneObject::Create("Backs")->AddComponent<BackCounter>();
    world.StepFrame();
  }
  void TearDown() override {
    engine::EventSystem::current().reset();
    engine::Input::instance().reset();
  }

  engine::SceneObject* Ui(const std::string& name, engine::Vector2 pos, engine::Vector2 size,
                          engine::SceneObject* parent) {
    engine::SceneObject* o = engine::SceneObject::Create(name, parent->transform());
    engine::RectTransform* rt = engine::EnsureRectTransform(o);
    rt->set_size_delta(size);
    rt->set_anchored_position(pos);
    return o;
  }
  // Sets `target` active (or not) `frames` frames from now.
  void ActivateAfter(engine::SceneObject* target, bool active, int frames) {
    auto* later = engine::SceneObject::Create("Later")->AddComponent<ActivateLater>();
    later->target = target;
    later->active = active;
    later->frames = frames;
  }

  // Shows (or hides) the window of `windowClass` `frames` frames from now.
  void ShowAfter(const std::string& windowClass, bool show, int frames) {
    auto* later = engine::SceneObject::Create("WindowLater")->AddComponent<WindowLater>();
    later->windowClass = windowClass;
    later->show = show;
    later->frames = frames;
  }

  testing_support::TestWorld world;
  testing_support::UiTestDriver driver{world};
  engine::SceneObject* canvasObj = nullptr;
  engine::SceneObject* panel = nullptr;
  engine::SceneObject* okBtn = nullptr;
  engine::SceneObject* slider = nullptr;
  engine::SceneObject* hidden = nullptr;
  DragCounter* drags = nullptr;
  BackCounter* backs = nullptr;
  int clicks = 0;
};
