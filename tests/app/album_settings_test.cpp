/*
 * Checks how the start options decide the photo album's root folder, its permission answer and
 * whether it can open a settings page. ConfigurePhotoAlbum writes to one shared album, so each
 * case has to overwrite all that the case before it left. The permission words are also tested on
 * their own, without an album.
 */
#include "app/AlbumSettings.h"

#include <gtest/gtest.h>

#include "app/AppRoot.h"
#include "platform/photo_album.h"

namespace {

using platform::PhotoAlbum;

// Where pictures go and what the album answers for each kind of start; nothing is saved here.
TEST(AlbumSettingsTest, EachStartPointsTheAlbumWhereItBelongs) {
  // Without a user pictures folder, a windowed start falls back to the same data folder path as a
  // headless one.
  const std::string pictures = PhotoAlbum::UserPicturesFolder().value_or("/data/_album");
  struct Case {
    const char* name;
    bool headless;
    bool desktopLinks;
    std::string albumRoot;
    std::string permission;
    // In this table only 1 gives a settings page; 0 and -1 do not.
    int canOpen;
    std::string root;
    PhotoAlbum::Permission answer;
    bool settingsPage;
  } cases[] = {
      {"headless", true, false, "", "granted", -1, "/data/_album", PhotoAlbum::Permission::Granted, false},
      {"headless, denied", true, false, "", "denied", -1, "/data/_album", PhotoAlbum::Permission::Denied, false},
      {"headless, own root", true, false, "/elsewhere", "should-ask", -1, "/elsewhere",
       PhotoAlbum::Permission::ShouldAsk, false},
      {"window", false, true, "", "granted", 0, pictures, PhotoAlbum::Permission::Granted, false},
      {"window, settings asked for", false, true, "", "granted", 1, pictures, PhotoAlbum::Permission::Granted, true},
      {"window without links", false, false, "", "granted", -1, pictures, PhotoAlbum::Permission::Granted, false},
      {"bad permission", true, false, "", "maybe", -1, "/data/_album", PhotoAlbum::Permission::Granted, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AppRootOptions o;
    o.headless = c.headless;
    o.withDesktopLinks = c.desktopLinks;
    o.albumRoot = c.albumRoot;
    o.albumPermission = c.permission;
    o.albumCanOpenSettings = c.canOpen;
    // An empty albumRoot gives /data/_album when headless, while a set one such as /elsewhere is
    // used as it stands. The unknown word maybe ends as Granted.
    ConfigurePhotoAlbum(o, "/data");
    EXPECT_EQ(PhotoAlbum::Get().Root(), c.root);
    EXPECT_EQ(PhotoAlbum::Get().GetPermission(), c.answer);
    EXPECT_EQ(PhotoAlbum::Get().CanOpenSettings(), c.settingsPage);
  }
  // The album outlives this test, so the last case's root must not leak into later ones.
  PhotoAlbum::Get().Reset();
}

TEST(AlbumSettingsTest, PermissionWords) {
  EXPECT_EQ(ParseAlbumPermission("granted"), PhotoAlbum::Permission::Granted);
  EXPECT_EQ(ParseAlbumPermission("denied"), PhotoAlbum::Permission::Denied);
  EXPECT_EQ(ParseAlbumPermission("should-ask"), PhotoAlbum::Permission::ShouldAsk);
  // Matching is case-sensitive, and a word that is not recognised gives no value rather than a
  // default.
  EXPECT_EQ(ParseAlbumPermission("Denied"), std::nullopt);
  EXPECT_EQ(ParseAlbumPermission(""), std::nullopt);
}

}  // namespace
