// brimvale-pic: builds, inspects, processes and renders picture containers (".lv").
//
//   brimvale-pic build INPUT.png OUT.lv [--key K] [--colour] [picture rules]
//   brimvale-pic info FILE.lv
//   brimvale-pic process FILE.lv [--json]
//   brimvale-pic render FILE.lv OUT.png [--painted]
//
// The picture rules of `build` (each an option with the catalogue's default): --min-room PIXELS (100; smaller rooms
// become line art), --min-colour-room PIXELS (400; a colour without a room this big joins its nearest colour), both
// at a shorter side of 1024 and scaled to the picture; --min-colour-diff DE (6; closer colours share a number, by
// CIEDE2000); --max-backdrop PERCENT (40; refused above); --rooms MIN-MAX (120-900; refused outside); --no-rules
// (only the size floor of --min-room, unscaled, for test pictures).
//
// Every command takes --scramble-key K (the stored-byte key; default the app's setting). Bad input prints one line
// on standard error and exits with code 2. --help prints the usage and exits with code 0.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "engine/io/codec/json.h"
#include "engine/io/files.h"
#include "engine/render/graphics.h"
#include "engine/render/material.h"
#include "engine/render/render_target.h"
#include "engine/render/texture2d.h"
#include "paint/processing/LV_ImageDataResolver.h"
#include "paint/processing/ReadyToPaintTarget.h"
#include "paint/view/PaintPictureMaterial.h"
#include "paint/view/PaintPicturePrograms.h"
#include "paint/authoring/PictureBuilder.h"
#include "pic_pipeline.h"
#include "storage/SerializeUtil.h"

namespace {

using pic::BadInput;

constexpr const char* kUsage =
    "usage: brimvale-pic build INPUT.png OUT.lv [--key K] [--colour] [--scramble-key K]\n"
    "                         [--min-room PIXELS] [--min-colour-room PIXELS] [--min-colour-diff DE]\n"
    "                         [--max-backdrop PERCENT] [--rooms MIN-MAX] [--no-rules]\n"
    "       brimvale-pic info FILE.lv [--scramble-key K]\n"
    "       brimvale-pic process FILE.lv [--json] [--scramble-key K]\n"
    "       brimvale-pic render FILE.lv OUT.png [--painted] [--scramble-key K]\n";

// The optional fields keep "not given" apart from a given value. Build can then override just the
// rules named on the command line, and a key of 0 still counts as a key.
struct Args {
  std::vector<std::string> positional;
  std::optional<int> key, minRoom, minColourRoom, maxBackdrop, scrambleKey;
  std::optional<double> minColourDiff;
  std::optional<std::pair<int, int>> rooms;
  bool colour = false, json = false, painted = false, noRules = false;
};

// Base 0 lets strtol take hexadecimal and octal as well as decimal, so "0x10" is 16 and "010" is
// 8. Trailing text such as "12px" leaves `end` short of the terminator and is refused. Empty text
// needs its own test because `end` would already stand on the terminator.
int ParseInt(const std::string& flag, const std::string& text, int lo, int hi) {
  char* end = nullptr;
  const long v = std::strtol(text.c_str(), &end, 0);
  if (text.empty() || *end != '\0' || v < lo || v > hi) {
    throw BadInput{flag + " wants a number from " + std::to_string(lo) + " to " + std::to_string(hi) + ", not '" +
                   text + "'"};
  }
  return static_cast<int>(v);
}

double ParseDifference(const std::string& flag, const std::string& text) {
  char* end = nullptr;
  const double v = std::strtod(text.c_str(), &end);
  // Written as a negated range so that "nan", which strtod accepts, is refused too: comparisons
  // with it are false.
  if (text.empty() || *end != '\0' || !(v >= 0 && v <= 100)) {
    throw BadInput{flag + " wants a colour difference from 0 to 100, not '" + text + "'"};
  }
  return v;
}

// Splits at the first dash, so "-5-10" has an empty lower half and is refused.
std::pair<int, int> ParseRange(const std::string& flag, const std::string& text) {
  const auto dash = text.find('-');
  if (dash == std::string::npos) throw BadInput{flag + " wants MIN-MAX, not '" + text + "'"};
  const int lo = ParseInt(flag, text.substr(0, dash), 1, 65535);
  // The lower bound becomes the least value allowed for the upper one. "120-900" passes, while
  // "900-120" fails with a message asking for a number from 900 to 65535.
  const int hi = ParseInt(flag, text.substr(dash + 1), lo, 65535);
  return {lo, hi};
}

Args ParseArgs(int argc, char** argv) {
  Args a;
  // Starts at 2 because main has already taken argv[1] as the command.
  for (int i = 2; i < argc; ++i) {
    const std::string arg = argv[i];
    // Moves the loop's own index forward, so the value is not read again as an option. It takes
    // the next argument whatever it looks like: in "--key --json" the text "--json" goes to
    // ParseInt, which refuses it.
    const auto value = [&]() -> std::string {
      if (i + 1 >= argc) throw BadInput{arg + " needs a value"};
      return argv[++i];
    };
    if (arg == "--key") {
      a.key = ParseInt(arg, value(), 0, 255);
    } else if (arg == "--min-room") {
      a.minRoom = ParseInt(arg, value(), 1, 1 << 24);
    } else if (arg == "--min-colour-room" || arg == "--min-color-room") {
      a.minColourRoom = ParseInt(arg, value(), 0, 1 << 24);
    } else if (arg == "--min-colour-diff" || arg == "--min-color-diff") {
      a.minColourDiff = ParseDifference(arg, value());
    } else if (arg == "--max-backdrop") {
      a.maxBackdrop = ParseInt(arg, value(), 0, 100);
    } else if (arg == "--rooms") {
      a.rooms = ParseRange(arg, value());
    } else if (arg == "--no-rules") {
      a.noRules = true;
    } else if (arg == "--scramble-key") {
      a.scrambleKey = ParseInt(arg, value(), 0, 255);
    } else if (arg == "--colour" || arg == "--color") {
      a.colour = true;
    } else if (arg == "--json") {
      a.json = true;
    } else if (arg == "--painted") {
      a.painted = true;
    } else if (arg.rfind("--", 0) == 0) {
      // This branch has to follow the known options, since it matches anything that begins with
      // two dashes. An argument with a single dash, such as "-x", ends up among the positional
      // ones.
      throw BadInput{"unknown option " + arg};
    } else {
      a.positional.push_back(arg);
    }
  }
  return a;
}

void NeedPositional(const Args& a, std::size_t n) {
  // The count must match exactly, so a surplus argument is refused as well as a missing one.
  if (a.positional.size() != n) throw BadInput{std::string("wrong arguments\n") + kUsage};
}

void WriteFile(const std::string& path, std::span<const std::uint8_t> bytes) {
  if (!engine::files::WriteAllBytes(path, bytes)) throw BadInput{path + ": cannot be written"};
}

// Works from the image to the stored file in a fixed order: choose the rules, build the picture,
// write the container, scramble its bytes, save. A failure on the way throws before the output
// file is touched.
int Build(const Args& a) {
  NeedPositional(a, 2);
  const auto png = engine::files::ReadAllBytes(a.positional[0]);
  if (!png) throw BadInput{a.positional[0] + ": cannot be read"};
  // --no-rules changes just the starting point; options given by name still apply on top of it.
  // "--no-rules --min-room 50" therefore means the plain defaults with a room size of 50.
  PictureBuilder::Options options = a.noRules ? PictureBuilder::Options{} : PictureBuilder::CatalogueRules();
  if (a.minRoom) options.minRoom = *a.minRoom;
  if (a.minColourRoom) options.minColourRoom = *a.minColourRoom;
  if (a.minColourDiff) options.minColourDifference = *a.minColourDiff;
  if (a.maxBackdrop) options.maxBackdropPercent = *a.maxBackdrop;
  if (a.rooms) std::tie(options.minRooms, options.maxRooms) = *a.rooms;
  options.includeColour = a.colour;
  const auto built = PictureBuilder::BuildFromImage(*png, options);
  if (!built.ok()) throw BadInput{a.positional[0] + ": " + built.error};
  // Tests whether a key was given, not its value, so "--key 0" also takes the encoding path. This
  // key belongs to the container format and is separate from the scramble key.
  auto bytes = a.key ? LV_ImageDataResolver::ToImageDataBytesAndEncode(&built.data, static_cast<std::uint8_t>(*a.key))
                     : LV_ImageDataResolver::ToImageDataBytes(&built.data);
  if (!bytes) throw BadInput{"the container cannot be written"};
  // Scrambling comes last and covers the whole container, because the readers undo it first,
  // before they parse anything.
  SerializeUtil::EncodeBytes(*bytes);
  WriteFile(a.positional[1], *bytes);
  std::cout << "built " << a.positional[1] << ": " << built.roomCount << " rooms (" << built.backdropRoomCount
            << " in the backdrop), " << built.groupCount << " groups (" << built.mergedColourCount
            << " colours merged), " << bytes->size() << " bytes\n";
  return 0;
}

int Info(const Args& a) {
  NeedPositional(a, 1);
  auto bytes = engine::files::ReadAllBytes(a.positional[0]);
  if (!bytes) throw BadInput{a.positional[0] + ": cannot be read"};
  // The container can be parsed only after the stored-byte scramble is undone, so a wrong scramble
  // key usually shows up as a parse error below.
  SerializeUtil::DecodeBytes(*bytes);
  std::string error;
  LV_ImageDataResolver::Layout layout;
  const auto image = LV_ImageDataResolver::TryReadContainer(*bytes, error, &layout);
  if (!image) throw BadInput{a.positional[0] + ": not a picture container: " + error};
  engine::Json j;
  j["bytes"] = bytes->size();
  j["flag"] = layout.flag;
  j["compressed"] = (layout.flag & LV_ImageDataResolver::kFlag_Compress) != 0;
  j["encoded"] = (layout.flag & LV_ImageDataResolver::kFlag_Encode) != 0;
  // A null here means that the layout holds no key, which keeps it distinct from a key of 0. The
  // colour length further down follows the same rule.
  j["key"] = layout.key ? engine::Json(*layout.key) : engine::Json(nullptr);
  j["metadataBytes"] = layout.metadataLength;
  j["lineArtBytes"] = layout.lineArtLength;
  j["iconBytes"] = layout.iconLength;
  j["colourBytes"] = layout.colourLength ? engine::Json(*layout.colourLength) : engine::Json(nullptr);
  // A container without metadata is still described, with "metadata" set to null. The process and
  // render commands refuse such a file in CheckForProcessing.
  if (image->metaData) {
    const ImageMetaData& m = *image->metaData;
    j["rooms"] = m.roomDatas.size();
    j["groups"] = m.roomGroupsData.size();
    j["items"] = m.itemDatas.size();
    j["width"] = m.width;
    j["height"] = m.height;
    j["size"] = m.size;
    j["colorDiff"] = m.colorDiff;
    j["lineFactorDiff"] = m.lineFactorDiff;
    j["useOriginLineColor"] = m.useOriginLineColor;
    j["useOriginPicColor"] = m.useOriginPicColor;
    j["useCustomLineColor"] = m.useCustomLineColor;
  } else {
    j["metadata"] = nullptr;
  }
  std::cout << j.dump(2) << "\n";
  return 0;
}

// Reads, checks and processes the picture the first argument names.
pic::Processed ProcessFile(const Args& a, LV_DrawHandle& handle) {
  const auto image = pic::ReadPicture(a.positional[0]);
  // Runs before the pipeline so that a broken file is reported with its own reason instead of the
  // general "processing failed".
  pic::CheckForProcessing(*image);
  return pic::Process(image, handle);
}

int ProcessCommand(const Args& a) {
  NeedPositional(a, 1);
  LV_DrawHandle handle;
  const auto p = ProcessFile(a, handle);
  const LV_DrawTextureData& d = *p.data;
  engine::Json j;
  j["width"] = d.width;
  j["height"] = d.height;
  j["rooms"] = d.rooms.size();
  j["groups"] = d.roomGroups.size();
  engine::Json ms;
  ms["decode"] = p.stages.decode;
  ms["lineFactors"] = p.stages.lineFactors;
  ms["findRooms"] = p.stages.findRooms;
  ms["roomIds"] = p.stages.roomIds;
  ms["groups"] = p.stages.groups;
  ms["textures"] = p.stages.textures;
  ms["processor"] = p.processorMs;
  ms["total"] = p.totalMs;
  j["ms"] = ms;
  const double target = ReadyToPaintTargetMs(d.width, d.height);
  j["targetMs"] = target;
  // Clamped at zero: with a target of 300 ms, a total of 350 gives 50 and a total of 250 gives 0.
  j["overTargetMs"] = std::max(0.0, p.totalMs - target);
  if (a.json) {
    engine::Json rooms = engine::Json::array();
    for (const auto& room : d.rooms) {
      rooms.push_back({{"id", room->roomID}, {"group", room->groupID}, {"pixels", room->grids.size()}});
    }
    j["roomList"] = rooms;
    std::cout << j.dump(2) << "\n";
  } else {
    std::cout << d.width << " x " << d.height << ", " << d.rooms.size() << " rooms, " << d.roomGroups.size()
              << " groups, " << p.totalMs << " ms\n";
  }
  // The handle was created from this data, so it is destroyed before the data is disposed. `d`
  // refers into the same data, which is why the output is finished by now.
  handle.Destroy();
  p.data->Dispose();
  return 0;
}

int Render(const Args& a) {
  NeedPositional(a, 2);
  LV_DrawHandle handle;
  const auto p = ProcessFile(a, handle);
  const LV_DrawTextureData& d = *p.data;
  // Fills the rooms group by group, then ticks the handle once, before its paint texture is bound
  // to the material below.
  if (a.painted) {
    for (const auto& group : d.roomGroups) {
      for (const auto& room : group->rooms) handle.PaintRoom(room);
    }
    handle.Tick();
  }
  // Registration has to come before the material is created, because Create looks the program up
  // and gives null when it is not there.
  RegisterPaintPicturePrograms();
  auto material = engine::Material::Create(paint_programs::kPaintTexSave);
  if (!material) throw BadInput{"the picture programs are not registered"};
  PaintPictureMaterial::Bind(*material, d, handle.GetPaintTexture(), handle.GetSpecialMaskTexture());
  auto target = engine::RenderTarget::Create(d.width, d.height);
  // There is no source texture: the material draws from what Bind has just attached to it.
  engine::Graphics::Blit(nullptr, target, *material);
  auto out = engine::Texture2D::Create(d.width, d.height, engine::TextureFormat::RGBA32, false, "render");
  // The read names no target, so it depends on the Blit above having left `target` active. Do not
  // put another draw between them.
  out->ReadPixels({0, 0, d.width, d.height}, 0, 0);
  const auto png = out->EncodeToPNG();
  // Clears the active target before `target` is destroyed below, so that the graphics state does
  // not keep pointing at it.
  engine::RenderTarget::setActive(nullptr);
  // Checked before writing, so a failed encoding does not leave an empty file behind.
  if (png.empty()) throw BadInput{"the picture cannot be encoded"};
  WriteFile(a.positional[1], png);
  out->Destroy();
  target->Destroy();
  handle.Destroy();
  p.data->Dispose();
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  engine::SetLogMinimum(engine::LogType::Warning);
  // A missing command is an error, so the usage goes to standard error with code 2, whereas
  // requested help goes to standard output with code 0.
  if (argc < 2) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  const std::string command = argv[1];
  // Usage only: asked for anywhere on the line, nothing is read or written.
  for (int i = 1; i < argc; ++i) {
    // Scanned before ParseArgs, which would refuse "--help" as an unknown option. The bare word
    // "help" counts in first place only, so a file of that name can still be an argument.
    const std::string arg = argv[i];
    if (arg == "--help" || arg == "-h" || (i == 1 && arg == "help")) {
      std::fputs(kUsage, stdout);
      return 0;
    }
  }
  try {
    const Args args = ParseArgs(argc, argv);
    // Must be set before a command runs, since both scrambling and unscrambling use it. Without
    // the option the existing setting stays.
    if (args.scrambleKey) SerializeUtil::SetSaveKey(static_cast<std::uint8_t>(*args.scrambleKey));
    if (command == "build") return Build(args);
    if (command == "info") return Info(args);
    if (command == "process") return ProcessCommand(args);
    if (command == "render") return Render(args);
    throw BadInput{"unknown command '" + command + "'\n" + kUsage};
  } catch (const BadInput& e) {
    // BadInput is not derived from std::exception, so it needs this handler of its own.
    std::fprintf(stderr, "brimvale-pic: %s\n", e.message.c_str());
  } catch (const std::exception& e) {
    std::fprintf(stderr, "brimvale-pic: %s\n", e.what());
  }
  // Reached from both handlers; a command that succeeds has already returned its own code.
  return 2;
}
