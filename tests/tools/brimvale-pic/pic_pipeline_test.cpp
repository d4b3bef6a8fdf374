/*
 * Tests the way from a stored picture file to a drawable picture, and the refusal of damaged
 * files. A synthetic picture is built, written as container bytes, scrambled and saved; then
 * ReadPicture, CheckForProcessing and Process take it up in that order. For the bad files the
 * bytes or the picture's data are spoiled before saving, and the first two steps must answer with
 * BadInput.
 */
#include "pic_pipeline.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/io/files.h"
#include "paint/processing/LV_ImageDataResolver.h"
#include "paint/authoring/PictureBuilder.h"
#include "paint/authoring/SyntheticPicture.h"
#include "storage/SerializeUtil.h"

namespace {

std::string TempPath(const std::string& name) {
  const auto dir = std::filesystem::temp_directory_path() / "brimvale-pic-test";
  std::filesystem::create_directories(dir);
  return (dir / name).string();
}

// The 60 by 40 picture has 5 by 4 cells, hence the 20 rooms expected after processing.
LV_ImageData Built() {
  const auto pic = SyntheticPicture::Cells(60, 40, 5, 4, 2);
  auto built = PictureBuilder::Build(pic.pixels, pic.width, pic.height, {});
  EXPECT_TRUE(built.ok());
  return std::move(built.data);
}

// Writes the container as the app stores it (scrambled) and returns its path.
std::string Store(const std::string& name, std::vector<std::uint8_t> bytes) {
  // Scrambles the by-value copy in place, so the caller's bytes stay as they were.
  SerializeUtil::EncodeBytes(bytes);
  const auto path = TempPath(name);
  EXPECT_TRUE(engine::files::WriteAllBytes(path, bytes));
  return path;
}

std::vector<std::uint8_t> Container(const LV_ImageData& d) { return *LV_ImageDataResolver::ToImageDataBytes(&d); }

TEST(PicPipeline, ABuiltPictureProcessesToItsCells) {
  const LV_ImageData built = Built();
  const auto path = Store("good.lv", *LV_ImageDataResolver::ToImageDataBytesAndEncode(&built, 0x33));
  const auto image = pic::ReadPicture(path);
  pic::CheckForProcessing(*image);
  LV_DrawHandle handle;
  const auto p = pic::Process(image, handle);
  ASSERT_TRUE(p.data);
  EXPECT_EQ(p.data->rooms.size(), 20u);
  EXPECT_TRUE(handle.GetPaintTexture());
  handle.Destroy();
  p.data->Dispose();
}

TEST(PicPipeline, BadFilesAreBadInput) {
  const auto good = Built();
  const auto bytes = Container(good);
  // Copying LV_ImageData copies only the pointer to its meta data, so the meta data is cloned
  // first; otherwise each change would stay in good and spoil the later rows as well. A seed at 60
  // is outside because the columns of a 60-wide picture end at 59.
  const auto withMeta = [&](auto change) {
    LV_ImageData d = good;
    d.metaData = std::make_shared<ImageMetaData>(*good.metaData);
    change(*d.metaData);
    return Container(d);
  };
  struct Case {
    const char* name;
    std::vector<std::uint8_t> file;
  } cases[] = {
      {"not a container", {'P', 'N', 'G', 0, 0}},
      {"truncated", std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + bytes.size() / 2)},
      {"hostile length",
       [&] {
         auto b = bytes;
         // As a little-endian signed 32-bit number these bytes are 2147483647, far beyond the size
         // of the file.
         b[1] = 0xFF, b[2] = 0xFF, b[3] = 0xFF, b[4] = 0x7F;
         return b;
       }()},
      {"seed outside", withMeta([](ImageMetaData& m) { m.roomDatas[3].px = 60; })},
      {"negative seed", withMeta([](ImageMetaData& m) { m.roomDatas[3].py = -1; })},
      {"room id 65535", withMeta([](ImageMetaData& m) { m.roomDatas[2].id = 65535; })},
      {"duplicate ids", withMeta([](ImageMetaData& m) { m.roomDatas[2].id = m.roomDatas[1].id; })},
      {"no rooms", withMeta([](ImageMetaData& m) { m.roomDatas.clear(); })},
      {"line art not an image",
       [&] {
         LV_ImageData d = good;
         d.imageBytes = {1, 2, 3};
         return Container(d);
       }()},
  };
  for (const auto& c : cases) {
    const auto path = Store("bad.lv", c.file);
    // Reading and checking share one statement, as either may be the step that throws.
    EXPECT_THROW(pic::CheckForProcessing(*pic::ReadPicture(path)), pic::BadInput) << c.name;
  }
  EXPECT_THROW(pic::ReadPicture(TempPath("missing.lv")), pic::BadInput);
}

}  // namespace
