#pragma once

namespace engine {
class Transform;
}

class LV_Windowactivity;

// Shows the activity list on a developer canvas: its template under a holder over the windows. The list hides
// itself after each data pass; the host activates it again once its first start has done so, and then announces
// the bottom menu's Activity position, as entering the events tab would. Null (one log line) when the template
// does not load.
LV_Windowactivity* ShowActivityListDevView(engine::Transform* canvas);
