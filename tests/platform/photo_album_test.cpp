/*
 * Tests saving pictures into album folders: how names are cleaned, how a taken name is numbered,
 * and how a save runs. SaveBytes returns the permission at once, while the outcome comes later
 * through a callback as frames are pumped. The save tests point the shared album at a root inside
 * a test world's data folder, so files land there, and reset it afterwards.
 */
#include "platform/photo_album.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "support/test_world.h"

namespace {

using platform::AlbumSafeName;
using platform::PhotoAlbum;
using testing_support::TestWorld;

// Names come from downloaded content: each is one safe segment before any path is built.
TEST(PhotoAlbumTest, NamesBecomeOneSafeSegment) {
  // The part after the last slash or backslash is kept, leading dots go, runs of dots shrink to
  // one, and other unsuitable bytes become underscores. This works on bytes, so the two-byte
  // letter in the "bl..te" case gives two underscores. If nothing is left, the fallback is used.
  // The length limit includes the extension: the stem is cut to kMaxNameBytes minus the four bytes
  // of ".png".
  struct Case {
    std::string in;
    std::string out;
  } cases[] = {
      {"animal_lion_2.png", "animal_lion_2.png"},
      {"../../etc/passwd", "passwd"},
      {"..\\..\\boot.ini", "boot.ini"},
      {"sub/dir/pic.png", "pic.png"},
      {".hidden.png", "hidden.png"},
      {"a..b.png", "a.b.png"},
      {"..", "fallback"},
      {"", "fallback"},
      {"/", "fallback"},
      {"name with spaces;rm -rf.png", "name_with_spaces_rm_-rf.png"},
      {"bl\xC3\xBCte.png", "bl__te.png"},
      {"a\nb\tc.png", "a_b_c.png"},
      {std::string(200, 'x') + ".png", std::string(PhotoAlbum::kMaxNameBytes - 4, 'x') + ".png"},
  };
  for (const Case& c : cases) EXPECT_EQ(AlbumSafeName(c.in, "fallback"), c.out) << c.in;
}

TEST(PhotoAlbumTest, CollisionNamesNumberTheStem) {
  // The number goes before the last dot, so "a.b.jpg" becomes "a.b (1).jpg", or at the end when
  // there is no dot. Zero stands for the first try and leaves the name as it is.
  struct Case {
    const char* name;
    int n;
    const char* out;
  } cases[] = {{"a.png", 0, "a.png"},
               {"a.png", 1, "a (1).png"},
               {"a.png", 12, "a (12).png"},
               {"a", 2, "a (2)"},
               {"a.b.jpg", 1, "a.b (1).jpg"}};
  for (const Case& c : cases) EXPECT_EQ(PhotoAlbum::CollisionName(c.name, c.n), c.out);
}

class PhotoAlbumSaveTest : public ::testing::Test {
 protected:
  void SetUp() override {
    PhotoAlbum::Get().Reset();
    root = world.DataDir() + "/_album";
    PhotoAlbum::Get().SetRoot(root);
  }
  void TearDown() override { PhotoAlbum::Get().Reset(); }

  // Filled in by the save's callback through a reference, so it has to live until the answer has
  // come. Counting the calls also shows whether an answer came too early or not at all.
  struct Done {
    int calls = 0;
    bool success = false;
    std::string path;
  };
  // The return value is just the permission found at the time of the call; whether the file was
  // written is known once done.calls is above zero.
  PhotoAlbum::Permission Save(const std::string& album, const std::string& name, Done& done,
                              std::vector<uint8_t> bytes = {1, 2, 3}) {
    return PhotoAlbum::Get().SaveBytes(bytes, album, name, [&done](bool ok, const std::string& path) {
      ++done.calls;
      done.success = ok;
      done.path = path;
    });
  }
  bool WaitFor(const Done& done) {
    return world.PumpRealtime([&] { return done.calls > 0; }, 30000, "the album's answer");
  }

  TestWorld world;
  std::string root;
};

// A taken name is never overwritten: the next free numbered name is used, in the album's own folder.
TEST_F(PhotoAlbumSaveTest, ATakenNameGetsTheNextNumber) {
  const std::vector<std::string> expected = {"pic.png", "pic (1).png", "pic (2).png"};
  for (size_t i = 0; i < expected.size(); ++i) {
    Done done;
    EXPECT_EQ(Save("QuenlowPicture", "pic.png", done, {static_cast<uint8_t>(i)}), PhotoAlbum::Permission::Granted);
    EXPECT_EQ(done.calls, 0) << "never within the call";
    // Waiting for one save before starting the next makes the numbers predictable. Starting them
    // together would leave open which save gets which name.
    ASSERT_TRUE(WaitFor(done));
    EXPECT_TRUE(done.success);
    EXPECT_EQ(done.path, root + "/QuenlowPicture/" + expected[i]);
  }
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(std::filesystem::file_size(root + "/QuenlowPicture/" + expected[i]), 1u);  // each kept its own bytes
  }
  size_t files = 0;
  // Looks at the whole folder, so a leftover temporary file would raise the count above three.
  for (const auto& e : std::filesystem::directory_iterator(root + "/QuenlowPicture")) files += e.is_regular_file();
  EXPECT_EQ(files, expected.size()) << "no temporary file is left";
}

TEST_F(PhotoAlbumSaveTest, AnUnsafeNameStaysInsideTheAlbum) {
  Done done;
  world.ExpectLog(engine::LogType::Warning, "is saved as");
  (void)Save("../Quenlow", "../../outside.png", done);
  ASSERT_TRUE(WaitFor(done));
  EXPECT_TRUE(done.success);
  // Both album and file name are cut to their last segment. With the name taken as given, the two
  // steps up from the album folder would end in the data folder, which is the place checked next.
  EXPECT_EQ(done.path, root + "/Quenlow/outside.png");
  EXPECT_FALSE(std::filesystem::exists(world.DataDir() + "/outside.png"));
}

// Only Denied stops a save; Denied writes nothing and never answers.
TEST_F(PhotoAlbumSaveTest, PermissionRoads) {
  struct Case {
    PhotoAlbum::Permission permission;
    bool saves;
  } cases[] = {{PhotoAlbum::Permission::Granted, true},
               {PhotoAlbum::Permission::ShouldAsk, true},
               {PhotoAlbum::Permission::Denied, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.permission));
    // Without an empty root, the file of the previous case would turn this one into "p (1).png"
    // and would also make the denied case look saved.
    std::filesystem::remove_all(root);
    PhotoAlbum::Get().SetPermission(c.permission);
    Done done;
    EXPECT_EQ(Save("A", "p.png", done), c.permission);
    if (c.saves) {
      ASSERT_TRUE(WaitFor(done));
      EXPECT_TRUE(done.success);
    } else {
      // No answer is expected, so there is nothing to wait for; ten frames give a wrong one time
      // to appear.
      world.StepFrames(10);
      EXPECT_EQ(done.calls, 0);
    }
    EXPECT_EQ(std::filesystem::exists(root + "/A/p.png"), c.saves);
  }
}

TEST_F(PhotoAlbumSaveTest, WithoutARootOrBytesTheSaveFails) {
  world.ExpectLog(engine::LogType::Error, "album:");
  {
    // Empty content is a failure that is answered through the callback, unlike a denied
    // permission, which stays silent.
    Done done;
    (void)Save("A", "p.png", done, {});
    ASSERT_TRUE(WaitFor(done));
    EXPECT_FALSE(done.success);
  }
  // An empty root means there is no album to write to: the save still answers, with no path.
  PhotoAlbum::Get().SetRoot("");
  Done done;
  (void)Save("A", "p.png", done);
  ASSERT_TRUE(WaitFor(done));
  EXPECT_FALSE(done.success);
  EXPECT_TRUE(done.path.empty());
}

TEST_F(PhotoAlbumSaveTest, NoSettingsPageOpensWhereTheSettingSaysNone) {
  EXPECT_FALSE(PhotoAlbum::Get().CanOpenSettings());
  EXPECT_FALSE(PhotoAlbum::Get().OpenSettings());
  // A refused attempt does not count as opened.
  EXPECT_EQ(PhotoAlbum::Get().SettingsOpened(), 0);
}

// Saves of one name run on their own writers at once: each still gets a file of its own, none overwritten.
class PhotoAlbumSaveThreads : public PhotoAlbumSaveTest {};

TEST_F(PhotoAlbumSaveThreads, SavesOfOneNameAtOnceTakeDistinctFiles) {
  constexpr int kSaves = 8;
  // Created at full size before the first save: the callbacks hold references to the elements, and
  // growing the vector later would move them.
  std::vector<Done> done(kSaves);
  for (int i = 0; i < kSaves; ++i) (void)Save("A", "same.png", done[i], {static_cast<uint8_t>(i)});
  ASSERT_TRUE(world.PumpRealtime(
      [&] {
        for (const Done& d : done)
          if (d.calls == 0) return false;
        return true;
      },
      4000, "every save's answer"));
  // Sets drop duplicates, so eight paths and eight contents together show that no two saves shared
  // a file or overwrote one another.
  std::set<std::string> paths;
  std::set<uint8_t> contents;
  for (const Done& d : done) {
    EXPECT_TRUE(d.success);
    paths.insert(d.path);
    std::ifstream in(d.path, std::ios::binary);
    contents.insert(static_cast<uint8_t>(in.get()));
  }
  EXPECT_EQ(paths.size(), static_cast<size_t>(kSaves));
  EXPECT_EQ(contents.size(), static_cast<size_t>(kSaves));
  EXPECT_TRUE(paths.count(root + "/A/same.png"));
  // Which save gets which number is open, but eight saves use the plain name and the numbers 1 to
  // 7 without a gap.
  EXPECT_TRUE(paths.count(root + "/A/same (7).png"));
}

}  // namespace
