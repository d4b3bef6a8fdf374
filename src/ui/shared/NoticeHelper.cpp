#include "ui/shared/NoticeHelper.h"

#include "content/catalogue/DataHelper.h"
#include "engine/core/world.h"
#include "ui/MessageTips.h"

namespace {

// A toast without a time-out stays as long as a player could want to read it.
constexpr float kStaySeconds = 3600.f;

std::string& Last() {
  static std::string last;
  static const bool reset_registered = [] {
    engine::World::AddStaticReset([] { Last().clear(); });
    return true;
  }();
  (void)reset_registered;
  return last;
}

}  // namespace

void NoticeHelper::ShowNotcie(const std::string& text, bool isStartCoroutine, float time) {
  std::string shown = DataHelper::GetLocalizationText(text);
  if (shown.empty()) shown = text;
  Last() = shown;
  MessageTips::Show(shown, isStartCoroutine ? time : kStaySeconds, kFadeSeconds, kFadeSeconds);
}

void NoticeHelper::ShowAdNotReady() { ShowNotcie("The Ad is not ready.", true, 2); }

const std::string& NoticeHelper::LastShown() { return Last(); }
