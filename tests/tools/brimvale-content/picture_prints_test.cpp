/*
 * Tests how a picture's print is taken, compared and read back. PrintOf turns a picture's meta
 * data into two counts and a hash; CheckPrints holds freshly built prints against the recorded
 * list; ReadPrintList parses that list from tab-separated text. The first two tests share one
 * two-room picture, built anew by each call, so a change made for one row can't leak into the
 * next.
 */
#include "picture_prints.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>

namespace {

using content_build::CheckPrints;
using content_build::PicturePrint;
using content_build::PrintList;
using content_build::PrintOf;

// Rooms 1 and 2 each sit in a group of their own with the same colour as the room, which is why
// the print counts 2 rooms and 2 colours.
ImageMetaData TwoRooms() {
  ImageMetaData m;
  m.roomDatas = {RoomData{1, 1, 0, 10, 10, 0, 200, 30, 30}, RoomData{2, 1, 0, 40, 12, 0, 30, 30, 200}};
  m.roomGroupsData = {RoomGroupData{0, {1}, 200, 30, 30}, RoomGroupData{1, {2}, 30, 30, 200}};
  return m;
}

// Each change a save would notice changes the print; the same picture built again gives the same one.
TEST(PicturePrints, EveryChangeASaveReliesOnChangesThePrint) {
  const PicturePrint base = PrintOf(TwoRooms());
  EXPECT_EQ(base, PrintOf(TwoRooms()));
  EXPECT_EQ(base.rooms, 2);
  EXPECT_EQ(base.colours, 2);
  const struct {
    const char* name;
    void (*change)(ImageMetaData&);
  } cases[] = {
      {"a room's colour", [](ImageMetaData& m) { m.roomDatas[1].G = 31; }},
      {"a room's seed", [](ImageMetaData& m) { m.roomDatas[0].px = 11; }},
      {"a room's id", [](ImageMetaData& m) { m.roomDatas[1].id = 3; }},
      {"a room moved to another number",
       [](ImageMetaData& m) {
         m.roomGroupsData[0].roomIds = {2};
         m.roomGroupsData[1].roomIds = {1};
       }},
      {"a number's colour", [](ImageMetaData& m) { m.roomGroupsData[0].B = 31; }},
      {"the numbers' order", [](ImageMetaData& m) { std::swap(m.roomGroupsData[0], m.roomGroupsData[1]); }},
  };
  for (const auto& c : cases) {
    ImageMetaData m = TwoRooms();
    c.change(m);
    // The counts stay 2 and 2 in each row, so the hash alone has to tell the pictures apart.
    EXPECT_NE(PrintOf(m).hash, base.hash) << c.name;
  }
}

TEST(PicturePrints, TheBuildRefusesAChangedPrintARetiredIdAndNamesTheLinesOfNewPictures) {
  const PicturePrint print = PrintOf(TwoRooms());
  PicturePrint changed = print;
  changed.hash = "0000000000000000";
  // An id without a print is retired: it stays in the list so that it can't be used again.
  const PrintList list = {{"kept", print}, {"old", std::nullopt}};
  const struct {
    const char* name;
    std::map<std::string, PicturePrint> built;
    const char* says;  // nullptr: accepted
  } cases[] = {
      {"the kept picture as recorded", {{"kept", print}}, nullptr},
      {"the kept picture changed", {{"kept", changed}}, "picture kept: its rooms or colours changed (recorded 2 rooms"},
      {"a retired id back", {{"old", print}}, "picture old: the id is retired"},
      {"a new picture", {{"new", print}}, "add these lines to content/pictures/picture_prints.tsv:\nnew\t2\t2\t"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_EQ(CheckPrints(c.built, list, &error), c.says == nullptr) << c.name << ": " << error;
    if (c.says) {
      EXPECT_NE(error.find(c.says), std::string::npos) << c.name << ": " << error;
    }
  }
}

TEST(PicturePrints, TheListRefusesBadRows) {
  // A row holds an id, two counts and a lower-case hex hash, or an id and the word retired. An id
  // may stand once only, even when its first row retired it.
  const struct {
    const char* text;
    bool ok;
  } cases[] = {
      {"# comment\na\t120\t9\t0123456789abcdef\nb\tretired\n", true},
      {"a\t120\t9\n", false},
      {"a\t120\t9\t0123456789ABCDEF\n", false},
      {"a\tx\t9\t0123456789abcdef\n", false},
      {"a\tgone\n", false},
      {"a\tretired\na\t120\t9\t0123456789abcdef\n", false},
  };
  for (const auto& c : cases) {
    PrintList list;
    std::string error;
    EXPECT_EQ(content_build::ReadPrintList(c.text, &list, &error), c.ok) << c.text << error;
  }
}

}  // namespace
