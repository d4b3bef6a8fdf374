/*
 * Settles the photo album's root, permission and settings-page answer for one start.
 * ConfigurePhotoAlbum resets the shared album first, then applies each choice, so the reset cannot
 * wipe the new values.
 */
#include "app/AlbumSettings.h"

#include <unistd.h>

#include <cstdlib>
#include <string_view>

#include "app/AppRoot.h"
#include "engine/core/log.h"
#include "engine/io/files.h"

namespace {

bool OnPath(std::string_view program) {
  const char* path = std::getenv("PATH");
  if (!path) return false;
  std::string_view rest = path;
  while (!rest.empty()) {
    const size_t colon = rest.find(':');
    const std::string_view dir = rest.substr(0, colon);
    // For "/usr/bin::/bin" this tests /usr/bin, skips the empty entry and tests /bin.
    if (!dir.empty() && ::access(engine::files::Join(dir, program).c_str(), X_OK) == 0) return true;
    // The last entry has no colon. Without this break, npos + 1 would wrap to 0, nothing would be
    // removed and the loop would never end.
    if (colon == std::string_view::npos) break;
    rest.remove_prefix(colon + 1);
  }
  return false;
}

}  // namespace

std::optional<platform::PhotoAlbum::Permission> ParseAlbumPermission(const std::string& text) {
  using P = platform::PhotoAlbum::Permission;
  if (text == "granted") return P::Granted;
  if (text == "denied") return P::Denied;
  if (text == "should-ask") return P::ShouldAsk;
  return std::nullopt;
}

void ConfigurePhotoAlbum(const AppRootOptions& o, const std::string& dataDir) {
  platform::PhotoAlbum& album = platform::PhotoAlbum::Get();
  album.Reset();
  std::string root = o.albumRoot;
  if (root.empty() && o.headless) root = engine::files::Join(dataDir, "_album");
  if (root.empty()) {
    root = platform::PhotoAlbum::UserPicturesFolder().value_or(engine::files::Join(dataDir, "_album"));
  }
  album.SetRoot(root);
  // The match is exact, so "Granted" or an empty text also brings the warning and falls back to
  // Granted.
  std::optional<platform::PhotoAlbum::Permission> permission = ParseAlbumPermission(o.albumPermission);
  if (!permission) {
    engine::WriteLog(engine::LogType::Warning,
                     "album permission '" + o.albumPermission + "' is none of granted, denied, should-ask: granted");
  }
  album.SetPermission(permission.value_or(platform::PhotoAlbum::Permission::Granted));
  // A negative option means decide here, 0 means no and a positive value means yes, even in a
  // headless run.
  const bool canOpen = o.albumCanOpenSettings < 0 ? (!o.headless && o.withDesktopLinks && OnPath("xdg-open"))
                                                  : o.albumCanOpenSettings > 0;
  album.SetCanOpenSettings(canOpen);
}
