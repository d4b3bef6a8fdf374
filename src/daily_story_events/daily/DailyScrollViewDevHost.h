#pragma once

namespace engine {
class Transform;
}

// Shows the older daily grid on a developer canvas: its template under a holder object; once the view's first start
// has switched the holder off, the holder comes back on and the bottom menu's Daily position is announced, as a
// switch to the Daily tab would. False (one log line) when the template does not load.
[[nodiscard]] bool ShowDailyScrollViewDevView(engine::Transform* canvas);
