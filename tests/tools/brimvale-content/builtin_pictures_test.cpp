// Every built-in picture through every picture rule, each picture its own case: the source builds under the
// catalogue's rules, and the built picture is checked rule by rule from its rooms and numbers.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <set>
#include <sstream>

#include "content/configuration/ConfigText.h"
#include "engine/io/files.h"
#include "engine/render/image_codec.h"
#include "package_builder.h"
#include "paint/authoring/ColourDifference.h"
#include "paint/authoring/PictureBuilder.h"

namespace {

const std::string kPictures = std::string(BRIMVALE_SOURCE_DIR) + "/content/pictures/";

// The three cells of a list row that the rules need: the id names the PNG and the test case, while
// backdrop and origin decide whether the source has to mark its backdrop.
struct Source {
  std::string id, backdrop, origin;
};
// GoogleTest finds this by argument lookup and prints the id in its messages; without it the
// struct would be shown as raw bytes.
void PrintTo(const Source& s, std::ostream* os) { *os << s.id; }

// Gives the parameters of the suite below. An unreadable list gives no sources at all.
std::vector<Source> ListedPictures() {
  std::vector<Source> out;
  std::istringstream lines(engine::files::ReadAllText(kPictures + "pictures.tsv").value_or(""));
  std::string line;
  while (std::getline(lines, line)) {
    // Blank lines and lines that begin with # are not rows.
    if (line.empty() || line[0] == '#') continue;
    const auto cells = config_text::Split(line, '\t', true);
    // The id, backdrop and origin are the first, fifth and eighth cells. Rows with fewer than
    // eight cells are passed over without an error.
    if (cells.size() >= 8) out.push_back({cells[0], cells[4], cells[7]});
  }
  return out;
}

// What one test case hands to the rules: the build result, the options it was built under, and
// whether the source image carries the backdrop mark. The test fills in the mark and the result
// before a rule runs.
struct Built {
  PictureBuilder::Result result;
  PictureBuilder::Options rules = PictureBuilder::CatalogueRules();
  bool sourceMarksBackdrop = false;
};

// A check returns a text for the first breach it meets, so a picture with several bad rooms
// reports one of them per rule.
struct Rule {
  const char* name;
  std::function<std::string(const Source&, const Built&)> broken;  // empty when the picture keeps the rule
};

// A room's id is its index in roomPixels, and the rules index by it without a bounds check, so the
// ids in the number groups must lie within that array.
const Rule kRules[] = {
    {"no room below the room floor",
     [](const Source&, const Built& b) {
       for (std::size_t id = 0; id < b.result.roomPixels.size(); ++id) {
         // The floor comes from the build result and not from the options, so the picture is held
         // to the value reported by its own build.
         if (b.result.roomPixels[id] < b.result.minRoomApplied) {
           return "room " + std::to_string(id) + " has " + std::to_string(b.result.roomPixels[id]) + " pixels";
         }
       }
       return std::string();
     }},
    {"every number owns a room of the colour floor",
     [](const Source&, const Built& b) {
       for (const auto& g : b.result.data.metaData->roomGroupsData) {
         int biggest = 0;
         // Only the largest room of the number matters; the number may own small rooms as well. A
         // number without rooms keeps 0.
         for (const int id : g.roomIds) biggest = std::max(biggest, b.result.roomPixels[id]);
         if (biggest < b.result.minColourRoomApplied) return "number " + std::to_string(g.id) + " is only specks";
       }
       return std::string();
     }},
    {"no two numbers look alike",
     [](const Source&, const Built& b) {
       const auto& groups = b.result.data.metaData->roomGroupsData;
       for (std::size_t i = 0; i < groups.size(); ++i) {
         // Starting at i + 1 compares each pair once and never a number with itself: 10 numbers
         // give 45 comparisons.
         for (std::size_t j = i + 1; j < groups.size(); ++j) {
           const engine::Color32 x{static_cast<std::uint8_t>(groups[i].R), static_cast<std::uint8_t>(groups[i].G),
                                   static_cast<std::uint8_t>(groups[i].B), 255};
           const engine::Color32 y{static_cast<std::uint8_t>(groups[j].R), static_cast<std::uint8_t>(groups[j].G),
                                   static_cast<std::uint8_t>(groups[j].B), 255};
           const double d = colour_difference::Ciede2000(x, y);
           // CIEDE2000 measures how different two colours look to the eye. A distance equal to the
           // minimum still passes.
           if (d < b.rules.minColourDifference) {
             return "numbers " + std::to_string(groups[i].id) + " and " + std::to_string(groups[j].id) + " differ by " +
                    std::to_string(d);
           }
         }
       }
       return std::string();
     }},
    {"every room has a number (white too)",
     [](const Source&, const Built& b) {
       // Rooms start as unnumbered, each group ticks off its own, and whatever is left has no
       // number.
       std::vector<bool> grouped(b.result.roomPixels.size(), false);
       for (const auto& g : b.result.data.metaData->roomGroupsData) {
         for (const int id : g.roomIds) grouped[id] = true;
       }
       for (std::size_t id = 0; id < grouped.size(); ++id) {
         if (!grouped[id]) return "room " + std::to_string(id) + " has no number";
       }
       return std::string();
     }},
    {"the subject holds most of the rooms",
     [](const Source& s, const Built& b) {
       const bool drawnPattern = s.origin.find("pattern") != std::string::npos;
       // The source must mark its backdrop unless its origin mentions a pattern or its backdrop
       // cell begins with "none"; rfind with position 0 is a prefix test. The share limit below
       // applies in each of these cases.
       if (!drawnPattern && s.backdrop.rfind("none", 0) != 0 && !b.sourceMarksBackdrop) {
         return std::string("the source does not mark its backdrop");
       }
       // Multiplying both sides avoids rounding in a division. With a limit of 30 percent and 50
       // rooms, 15 backdrop rooms pass (1500 against 1500) and 16 do not.
       if (b.result.backdropRoomCount * 100 > b.rules.maxBackdropPercent * b.result.roomCount) {
         return std::to_string(b.result.backdropRoomCount) + " of " + std::to_string(b.result.roomCount) +
                " rooms in the backdrop";
       }
       return std::string();
     }},
    {"a room count worth painting",
     [](const Source&, const Built& b) {
       // Both limits are inclusive.
       if (b.result.roomCount >= b.rules.minRooms && b.result.roomCount <= b.rules.maxRooms) return std::string();
       return std::to_string(b.result.roomCount) + " rooms";
     }},
};

class BuiltInPicture : public ::testing::TestWithParam<Source> {};

TEST_P(BuiltInPicture, KeepsEveryPictureRule) {
  const Source& source = GetParam();
  const auto png = engine::files::ReadAllBytes(kPictures + source.id + ".png");
  ASSERT_TRUE(png) << source.id << ": no source";
  Built built;
  const auto decoded = engine::DecodeImage(*png);
  ASSERT_TRUE(decoded.ok());
  // The mark is an alpha value, so only these two formats with an alpha byte are searched; for
  // other formats the flag stays false.
  if (decoded.image.format == engine::TextureFormat::ARGB32 || decoded.image.format == engine::TextureFormat::RGBA32) {
    const int bpp = engine::pixel::BytesPerPixel(decoded.image.format);
    // The bound keeps each read within the buffer, even if its end held less than a whole pixel.
    for (std::size_t i = 0; i + bpp <= decoded.image.pixels.size(); i += bpp) {
      const auto c = engine::pixel::Read(decoded.image.format, decoded.image.pixels.data() + i);
      // One pixel with exactly this alpha is enough to count as marked, so the search ends there.
      if (c.a == PictureBuilder::kBackdropAlpha) {
        built.sourceMarksBackdrop = true;
        break;
      }
    }
  }
  // The builder gets the PNG bytes and not the image decoded above, which serves only the search
  // for the mark.
  built.result = PictureBuilder::BuildFromImage(*png, built.rules);
  ASSERT_TRUE(built.result.ok()) << source.id << ": " << built.result.error;
  for (const Rule& rule : kRules) {
    const std::string broken = rule.broken(source, built);
    // An expectation and not an assertion, so one run reports each rule that the picture breaks.
    EXPECT_TRUE(broken.empty()) << source.id << " breaks \"" << rule.name << "\": " << broken;
  }
}

// The id becomes the case name. GoogleTest accepts only letters, digits and underscores there and
// wants each name once, so ids in the list must keep to that.
INSTANTIATE_TEST_SUITE_P(Catalogue, BuiltInPicture, ::testing::ValuesIn(ListedPictures()),
                         [](const ::testing::TestParamInfo<Source>& info) { return info.param.id; });

TEST(BuiltInPictures, TheCatalogueIsLargeAndVaried) {
  std::vector<content_build::PictureSource> pictures;
  std::string error;
  // The build's own parser has to accept the whole list here, whereas ListedPictures passes over
  // short rows.
  ASSERT_TRUE(content_build::ReadPictureList(engine::files::ReadAllText(kPictures + "pictures.tsv").value_or(""),
                                             &pictures, &error))
      << error;
  std::set<std::string> classes;
  for (const auto& p : pictures) classes.insert(p.className);
  EXPECT_GE(pictures.size(), 48u);
  EXPECT_GE(classes.size(), 6u);
}

}  // namespace
