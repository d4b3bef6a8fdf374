#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Texture2D;
class WorkerThread;
}  // namespace engine

namespace platform {

// The phone's photo-gallery plug-in on Linux: pictures go as files into <album root>/<album>/<name>.
// - The album root is a setting and starts unset (a save then fails, logged): the composition root points it at the
//   user's pictures folder for the desktop window and at <data>/_album for headless runs, end-to-end runs and tests.
// - The permission (Granted by default) and whether a settings page can be opened (false by default) are settings,
//   so that every road of the save can be tried on a desktop that never asks.
// - Album and file names come from content: each is reduced to a safe base name (AlbumSafeName) before any path is
//   built. A taken name is never overwritten: the file becomes "<stem> (1)<ext>", "<stem> (2)<ext>"... (the first
//   free one, reserved atomically, so two saves never take the same file).
// - The file is written under a temporary name on a worker and renamed into place; the completion arrives on the
//   main thread, no earlier than the next frame. A Denied save writes nothing and never calls back.
class PhotoAlbum {
 public:
  enum class Permission { Denied, Granted, ShouldAsk };
  // success, and the stored file's path (empty on failure).
  using SaveCallback = std::function<void(bool success, const std::string& path)>;

  static constexpr int kMaxCollisionSuffix = 9999;
  static constexpr size_t kMaxNameBytes = 120;

  static PhotoAlbum& Get();

  void SetRoot(std::string root);
  std::string Root() const;
  void SetPermission(Permission permission);
  Permission GetPermission() const;
  void SetCanOpenSettings(bool can);
  bool CanOpenSettings() const;
  // Opens the album's folder, the nearest thing a Linux desktop has to the app's storage settings, with xdg-open
  // (argument vector, no shell). False, and nothing started, when the setting says it cannot.
  bool OpenSettings();
  int SettingsOpened() const;

  // Encoded image bytes stored as they are. Answers the permission; only Granted and ShouldAsk save.
  Permission SaveBytes(std::vector<std::uint8_t> bytes, const std::string& album, const std::string& fileName,
                       SaveCallback onDone);
  // The texture's pixels as PNG (read on the calling thread, the main thread).
  Permission SaveTexture(const engine::Texture2D* texture, const std::string& album, const std::string& fileName,
                         SaveCallback onDone);

  // Back to the defaults (root unset, Granted, no settings page); waits for saves in flight.
  void Reset();

  // `xdg-user-dir PICTURES` when it answers a folder, else $HOME/Pictures (none without either).
  static std::optional<std::string> UserPicturesFolder();
  // The file a name takes in a folder: the name itself when free, else the first free "<stem> (n)<ext>".
  static std::string CollisionName(const std::string& name, int n);

 private:
  void StartWrite(std::vector<std::uint8_t> bytes, std::string folder, std::string name, SaveCallback onDone);

  mutable std::mutex mutex_;
  std::string root_;
  Permission permission_ = Permission::Granted;
  bool canOpenSettings_ = false;
  int settingsOpened_ = 0;
  std::vector<std::unique_ptr<engine::WorkerThread>> writers_;
};

// A name from content made safe to be one path segment: the part after the last '/' or '\', every byte outside
// [A-Za-z0-9_.-] as '_', runs of dots as one, no leading dot, at most kMaxNameBytes (the extension kept); an empty
// result becomes `fallback`.
std::string AlbumSafeName(std::string_view name, std::string_view fallback);

}  // namespace platform
