#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/canvas/canvas.h"
#include "engine/canvas/canvas_scaler.h"
#include "engine/canvas/canvas_system.h"
#include "engine/canvas/event_system.h"
#include "engine/canvas/image.h"
#include "engine/canvas/rect_transform.h"
#include "engine/core/scene_object.h"
#include "engine/input/input.h"
#include "engine/render/rasterizer.h"
#include "engine/render/render_target.h"
#include "support/test_world.h"

// A fresh world with one overlay canvas (scaled from 1080x1920) over a screen of the given size, and helpers to
// build UI objects and feed touches through the input snapshot and the event system.
class CanvasTest : public ::testing::Test {
 protected:
  void SetUp() override { make_canvas(1080, 1920); }
  void TearDown() override {
    engine::EventSystem::current().reset();
    engine::Input::instance().reset();
    engine::Rasterizer::Flush();
  }

  void make_canvas(int w, int h) {
    engine::ScreenTarget::SetSize(w, h);
    engine::CanvasSystem::RegisterPrograms();
    canvas_obj = engine::SceneObject::Create("Canvas");
    engine::EnsureRectTransform(canvas_obj);
    canvas = canvas_obj->AddComponent<engine::Canvas>();
    scaler = canvas_obj->AddComponent<engine::CanvasScaler>();
    canvas_obj->AddComponent<engine::GraphicRaycaster>();
    engine::EventSystem::current().set_screen_width(w);
    update();
  }
  void update() { engine::CanvasSystem::update(engine::ScreenTarget::width(), engine::ScreenTarget::height()); }

  // A UI object under `parent` (the canvas when null), anchored at the parent's centre.
  engine::RectTransform* ui(const std::string& name, engine::Vector2 pos, engine::Vector2 size,
                            engine::SceneObject* parent = nullptr) {
    engine::SceneObject* o = engine::SceneObject::Create(name, (parent ? parent : canvas_obj)->transform());
    engine::RectTransform* rt = engine::EnsureRectTransform(o);
    rt->set_size_delta(size);
    rt->set_anchored_position(pos);
    return rt;
  }
  engine::Image* image(const std::string& name, engine::Vector2 pos, engine::Vector2 size, engine::Color c,
                       engine::SceneObject* parent = nullptr) {
    engine::RectTransform* rt = ui(name, pos, size, parent);
    auto* img = rt->sceneObject()->AddComponent<engine::Image>();
    img->set_color(c);
    return img;
  }

  // Touch events for the next frame's snapshot.
  void touch(engine::InputEvent::Type type, int id, engine::Vector2 p) {
    engine::InputEvent e;
    e.type = type;
    e.pointer = id;
    e.position = p;
    engine::Input::instance().queue(e);
  }
  // One engine frame: the input phase takes the snapshot and runs the event pass; the render phase updates the
  // canvases.
  void frame() { world.StepFrame(); }
  // Where a UI point (canvas units from the canvas centre) is on the screen.
  engine::Vector2 screen(engine::Vector2 canvas_point) const {
    const float f = canvas->scale_factor();
    return {engine::ScreenTarget::width() / 2.f + canvas_point.x * f,
            engine::ScreenTarget::height() / 2.f + canvas_point.y * f};
  }

  testing_support::TestWorld world;
  engine::SceneObject* canvas_obj = nullptr;
  engine::Canvas* canvas = nullptr;
  engine::CanvasScaler* scaler = nullptr;
};
