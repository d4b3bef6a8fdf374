/*
 * Both overloads share one cast by integer position, so reordering either enum's members changes
 * what the other side gets.
 */
#include "app_shell/GameMainPanelTypeTransfomer.h"

namespace {

constexpr int kMemberCount = 7;  // Gallery, Daily, Mine, Activity, Story, Discovery, FaceBookAct

template <class To, class From>
To ByPosition(From type) {
  const int position = static_cast<int>(type);
  // Tested before the cast: 6 passes, while 7 and -1 give Gallery.
  if (position < 0 || position >= kMemberCount) return To::Gallery;
  return static_cast<To>(position);
}

}  // namespace

GameMainPanelType GameMainPanelTypeTransfomer::GetTransformedType(BottomMainMenuType type) {
  return ByPosition<GameMainPanelType>(type);
}

BottomMainMenuType GameMainPanelTypeTransfomer::GetTransformedType(GameMainPanelType type) {
  return ByPosition<BottomMainMenuType>(type);
}
