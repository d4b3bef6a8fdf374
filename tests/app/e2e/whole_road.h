#pragma once

#include <sys/wait.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/e2e/e2e_files.h"
#include "engine/render/image_codec.h"

// The whole-app road shared by the headless run and the run in a real X server: its two scripts (the first start,
// painting a picture to the end, and a second start on the same data folder), what the run must leave in the data
// and album folders, and the screenshots compared with stored references.
namespace whole_road {

namespace fs = std::filesystem;

// Every screenshot the two scripts take, in the order a player meets them.
inline const std::vector<std::string> kShots = {"1_start_up",
                                                "2_gallery",
                                                "3_next_category",
                                                "4_paint_screen",
                                                "5_painting",
                                                "6_finish",
                                                "7_saved",
                                                "8_gallery_painted",
                                                "9_my_painting",
                                                "10_second_start_gallery",
                                                "11_second_start_my_painting"};
// The screenshots compared with stored references: screens that stand still once shown.
inline const std::vector<std::string> kReferenced = {"2_gallery", "4_paint_screen", "9_my_painting",
                                                     "11_second_start_my_painting"};
constexpr const char* kPicture = "animal_lion_2";  // the first cell of the gallery's first page

inline fs::path SourceDir() { return fs::path(__FILE__).parent_path(); }

// A script of the road with its screenshots going into `shots`.
inline std::string Script(const std::string& name, const fs::path& shots) {
  std::string text = e2e_files::Read(SourceDir() / name);
  for (std::size_t at = text.find("{shots}"); at != std::string::npos; at = text.find("{shots}", at))
    text.replace(at, 7, shots.string());
  return text;
}

inline std::optional<engine::DecodedImage> ReadPng(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  engine::DecodeResult r = engine::DecodePng(bytes);
  if (!r.ok()) return std::nullopt;
  return std::move(r.image);
}

// A quarter of the size, each pixel the mean of a 4x4 block: what a comparison that survives font hinting and the
// odd anti-aliased edge looks at.
inline engine::DecodedImage Quarter(const engine::DecodedImage& image) {
  engine::DecodedImage out;
  out.width = image.width / 4;
  out.height = image.height / 4;
  out.format = engine::TextureFormat::ARGB32;
  out.pixels.assign(static_cast<std::size_t>(out.width) * out.height * 4, 0);
  for (int y = 0; y < out.height; ++y)
    for (int x = 0; x < out.width; ++x)
      for (int c = 0; c < 4; ++c) {
        int sum = 0;
        for (int dy = 0; dy < 4; ++dy)
          for (int dx = 0; dx < 4; ++dx)
            sum += image.pixels[(static_cast<std::size_t>(y * 4 + dy) * image.width + (x * 4 + dx)) * 4 + c];
        out.pixels[(static_cast<std::size_t>(y) * out.width + x) * 4 + c] = static_cast<std::uint8_t>(sum / 16);
      }
  return out;
}

// The share of quarter-size pixels whose colour differs by more than a faint shade: 0 for the same screen, near 1
// for another one. Sizes that differ count as all different.
inline double DifferingShare(const engine::DecodedImage& a, const engine::DecodedImage& b) {
  if (a.width != b.width || a.height != b.height || a.pixels.size() != b.pixels.size()) return 1.0;
  constexpr int kShade = 40;
  std::size_t differing = 0;
  const std::size_t n = a.pixels.size() / 4;
  for (std::size_t i = 0; i < n; ++i) {
    int worst = 0;
    for (int c = 0; c < 4; ++c) worst = std::max(worst, std::abs(a.pixels[i * 4 + c] - b.pixels[i * 4 + c]));
    differing += worst > kShade;
  }
  return n ? static_cast<double>(differing) / static_cast<double>(n) : 1.0;
}

// The share of differing pixels inside a rectangle given as fractions of the image (x, y from the top-left).
inline double DifferingShareIn(const engine::DecodedImage& a, const engine::DecodedImage& b, double x0, double y0,
                               double x1, double y1) {
  auto crop = [&](const engine::DecodedImage& im) {
    engine::DecodedImage out;
    const int left = static_cast<int>(x0 * im.width), right = static_cast<int>(x1 * im.width);
    // Rows are stored bottom first.
    const int bottom = static_cast<int>((1 - y1) * im.height), top = static_cast<int>((1 - y0) * im.height);
    out.width = right - left;
    out.height = top - bottom;
    for (int y = bottom; y < top; ++y)
      out.pixels.insert(out.pixels.end(), im.pixels.begin() + (static_cast<std::ptrdiff_t>(y) * im.width + left) * 4,
                        im.pixels.begin() + (static_cast<std::ptrdiff_t>(y) * im.width + right) * 4);
    return out;
  };
  return DifferingShare(crop(a), crop(b));
}

inline bool OnPath(const std::string& program) {
  return std::system(("command -v " + program + " >/dev/null 2>&1").c_str()) == 0;
}

// What the first start must leave behind: the album picture, the share records and the video, all readable. Each
// complaint is one line.
inline std::vector<std::string> CheckFiles(const fs::path& data, const fs::path& album) {
  std::vector<std::string> problems;
  const fs::path saved = album / "QuenlowPicture" / (std::string(kPicture) + ".png");
  const auto picture = ReadPng(saved);
  if (!picture || picture->width < 256) problems.push_back("no readable album picture " + saved.string());
  std::vector<fs::path> records;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(data / "_share_outbox", ec))
    if (e.path().extension() == ".json") records.push_back(e.path());
  std::sort(records.begin(), records.end());
  bool sharedPicture = false, sharedVideo = false;
  for (const fs::path& r : records) {
    const auto j = nlohmann::json::parse(e2e_files::Read(r), nullptr, false);
    if (!j.is_object() || !j.contains("path")) {
      problems.push_back("a share record that is not one: " + r.string());
      continue;
    }
    const fs::path shared = j["path"].get<std::string>();
    if (!fs::exists(shared)) problems.push_back("a share record names a missing file: " + shared.string());
    sharedPicture = sharedPicture || (shared.extension() == ".png" && ReadPng(shared));
    sharedVideo = sharedVideo || shared.extension() == ".mp4";
  }
  if (!sharedPicture) problems.push_back("no shared picture in " + (data / "_share_outbox").string());
  if (!sharedVideo) problems.push_back("no shared video in " + (data / "_share_outbox").string());
  const fs::path video = data / "VelmoVideoRuntime" / (std::string(kPicture) + ".mp4");
  if (!fs::exists(video)) {
    problems.push_back("no video " + video.string());
  } else if (OnPath("ffprobe")) {
    const std::string probe =
        "ffprobe -v error -select_streams v:0 -show_entries stream=codec_name,nb_frames -of csv=p=0 " + video.string() +
        " > " + (data / "probe.txt").string() + " 2>&1";
    const int rc = std::system(probe.c_str());
    const std::string out = e2e_files::Read(data / "probe.txt");
    if (rc != 0 || out.rfind("h264,", 0) != 0 || std::atoi(out.c_str() + 5) < 16)
      problems.push_back("the video does not probe as H.264 with frames: " + out);
  }
  return problems;
}

// Each referenced screenshot against its stored reference (tests/app/e2e/references/NAME.png, a quarter of the
// size). With BRIMVALE_WRITE_REFERENCES=DIR set, the quarter-size screenshots are written there instead, to be looked
// at and copied over the stored ones when a screen changes on purpose.
inline std::vector<std::string> CompareWithReferences(const fs::path& shots, double tolerance) {
  std::vector<std::string> problems;
  const char* write = std::getenv("BRIMVALE_WRITE_REFERENCES");
  for (const std::string& name : kReferenced) {
    const auto shot = ReadPng(shots / (name + ".png"));
    if (!shot) {
      problems.push_back("no screenshot " + name);
      continue;
    }
    const engine::DecodedImage quarter = Quarter(*shot);
    if (write && *write) {
      fs::create_directories(write);
      const auto png = engine::EncodePng(quarter.format, quarter.pixels.data(), quarter.width, quarter.height, 9);
      std::ofstream(fs::path(write) / (name + ".png"), std::ios::binary)
          .write(reinterpret_cast<const char*>(png.bytes.data()), static_cast<std::streamsize>(png.bytes.size()));
      continue;
    }
    const auto reference = ReadPng(SourceDir() / "references" / (name + ".png"));
    if (!reference) {
      problems.push_back("no stored reference for " + name);
      continue;
    }
    const double share = DifferingShare(quarter, *reference);
    if (share > tolerance)
      problems.push_back(name + ": " + std::to_string(static_cast<int>(share * 1000) / 10.0) +
                         "% of it differs from its reference (at most " + std::to_string(tolerance * 100) + "%)");
  }
  return problems;
}

// The gallery cell opened first shows the painted picture once it is finished; the cell beside it is unchanged.
inline std::vector<std::string> CheckPaintedCell(const fs::path& shots) {
  const auto before = ReadPng(shots / "2_gallery.png");
  const auto after = ReadPng(shots / "8_gallery_painted.png");
  if (!before || !after) return {"no gallery screenshots"};
  std::vector<std::string> problems;
  const double painted = DifferingShareIn(Quarter(*before), Quarter(*after), 0.07, 0.40, 0.45, 0.56);
  const double beside = DifferingShareIn(Quarter(*before), Quarter(*after), 0.55, 0.40, 0.93, 0.56);
  if (painted < 0.3) problems.push_back("the first cell did not change to the painted picture");
  if (beside > 0.05) problems.push_back("the cell beside the painted one changed");
  return problems;
}

}  // namespace whole_road
