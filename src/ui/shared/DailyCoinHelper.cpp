/*
 * Opens the coin window by class name, then calls the page method the caller needs on the
 * interface that ShowWindow's result is cast to. When the manager is absent or the cast fails,
 * ShowCoinWindow returns null and the page call is skipped. The daily check also keeps its last
 * time in the preferences.
 */
#include "ui/shared/DailyCoinHelper.h"

#include <charconv>
#include <memory>

#include "content/agents/LV_PlayerConfigAgent.h"
#include "content/agents/LoadedPlayerSave.h"
#include "engine/core/log.h"
#include "framework/GamePrefs.h"
#include "framework/GameUtil.h"
#include "ui/LV_WindowParam.h"
#include "ui/UIManager.h"
#include "ui/shared/DailyCoinWindow.h"

namespace {

IDailyCoinWindow* ShowCoinWindow(LV_WindowParamPtr param) {
  UIManager* mgr = UIManager::Instance();
  if (!mgr) return nullptr;
  auto* window = dynamic_cast<IDailyCoinWindow*>(mgr->ShowWindow(DailyCoinHelper::kWindow, true, std::move(param)));
  if (!window) LOG_ERROR("DailyCoinHelper: the coin window did not open");
  return window;
}

// An absent or unreadable value counts as 0 (long ago).
std::int64_t StoredSeconds(const std::string& text) {
  std::int64_t v = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  // The whole text must be a number: "1700" gives 1700, while "17a", an empty text or an
  // overflowing one gives 0.
  return ec == std::errc() && end == text.data() + text.size() ? v : 0;
}

}  // namespace

void DailyCoinHelper::ShowShopBackFreeCoinWindow(const std::string& from) {
  auto param = std::make_shared<LV_WindowParam>();
  param->data = from;
  if (IDailyCoinWindow* w = ShowCoinWindow(param)) w->ShowShopBackFreeCoinWindow();
}

void DailyCoinHelper::ShowNormalCoinWindow() {
  if (IDailyCoinWindow* w = ShowCoinWindow(nullptr)) w->ShowNormalCoinGet();
}

void DailyCoinHelper::CheckDailyWindow() {
  const LV_PlayerConfigAgent* player = LoadedPlayerSave();
  if (!player || player->isNewUser) return;
  const std::int64_t last = StoredSeconds(GamePrefs::GetString(kLastDailyGiftKey, ""));
  const std::int64_t now = GameUtil::GetCurrentTimestamp();
  // The limit is 12 * 60 * 60 = 43200 seconds, so 43199 elapsed returns here and 43200 goes on.
  if (now - last < kDailySeconds) return;
  if (IDailyCoinWindow* w = ShowCoinWindow(nullptr)) w->CheckWindowShow();
  GamePrefs::SetString(kLastDailyGiftKey, std::to_string(now));
}
