#pragma once

#include <functional>

#include "engine/canvas/image.h"
#include "engine/canvas/selectable.h"
#include "engine/core/handle.h"
#include "ui/LV_WindowListener.h"

// One star of the rating window: its image and button on its own object, its 1-based id and 0-based position set
// by the window, and the window's handler called with the star on a tap.
class StarItem : public LV_WindowListener {
 public:
  // The component type with its template fields (at start-up).
  static void RegisterType();

  engine::Image* StarImage() const { return _image.Get(); }
  engine::Button* Btn() const { return _btn.Get(); }
  int Id() const { return _id; }
  void SetId(int id) { _id = id; }
  int Suffix() const { return _suffix; }
  void SetSuffix(int suffix) { _suffix = suffix; }
  std::function<void(StarItem*)> BtnHandler;

  void OnWindowInit() override;

 private:
  void __OnBtnClick();

  engine::Handle<engine::Image> _image;
  engine::Handle<engine::Button> _btn;
  int _id = 0;
  int _suffix = 0;
};
