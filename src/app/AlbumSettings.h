#pragma once

#include <optional>
#include <string>

#include "platform/photo_album.h"

struct AppRootOptions;

// The photo album's settings for one start: its root (the option, else <data>/_album for every headless run, else
// the user's pictures folder), the permission (the option, Granted by default) and whether a settings page opens
// (the option, else only in the desktop window where xdg-open is on the PATH).
void ConfigurePhotoAlbum(const AppRootOptions& options, const std::string& dataDir);

// "granted", "denied" or "should-ask"; none for anything else.
std::optional<platform::PhotoAlbum::Permission> ParseAlbumPermission(const std::string& text);
