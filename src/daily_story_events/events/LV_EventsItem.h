#pragma once

#include <string>

#include "engine/canvas/raw_image.h"
#include "engine/canvas/selectable.h"
#include "engine/canvas/text.h"
#include "engine/core/behaviour.h"
#include "engine/core/handle.h"
#include "engine/core/scene_object.h"

class EventConfig;

// One card of the events tab: the event's picture (a spinner until it arrives), its title and text, the "new"
// mark, and a tap that opens the event's social-page link.
class LV_EventsItem : public engine::Behaviour {
 public:
  engine::Handle<engine::SceneObject> newObj;
  engine::Handle<engine::SceneObject> loading;
  engine::Handle<engine::RawImage> ima;
  engine::Handle<engine::Text> title;
  engine::Handle<engine::Text> content;
  engine::Handle<engine::Button> clickBtn;
  std::string eventID;

  // No event: the card hides.
  void SetItem(const EventConfig* config, bool showNew);

 private:
  int m_loadSerial = 0;
};

// The events tab's placeholder when there is no event: its button opens the product's social page.
class NewEventsItem_NoneDatas : public engine::Behaviour {
 public:
  // The built-in social-page link: the page id, the separator, the page's address.
  static constexpr const char* kSocialPageLink = "brimvale.page|brimvale|https://www.example.com/brimvale";

  engine::Handle<engine::Button> clickBtn;
  void Start() override;
  static void OpenSocialPage();
};
