/*
 * Validates skeleton sources against the picture list and turns them into two kinds of JSON: a UI
 * template per skeleton and one catalogue that maps addresses to templates. The two checks run in
 * opposite directions, one from a source to its marked picture, the other from the marked pictures
 * back to their sources. Both stop at the first problem and describe it in `error`. The generators
 * check nothing themselves, so a source has to pass CheckSkeletonSource before SkeletonTemplate
 * reads it.
 */
#include "skeleton_builder.h"

#include <algorithm>
#include <set>

namespace content_build {
namespace {

bool IsAnimated(const PictureSource& p) {
  return std::find(p.flags.begin(), p.flags.end(), "animated") != p.flags.end();
}

// Returns false so that a check can report and leave in one statement. The file name is rebuilt
// from the picture id: id "cat" gives "skeletons/cat.json: ...".
bool Fail(std::string* error, const std::string& picture, const std::string& why) {
  *error = "skeletons/" + picture + ".json: " + why;
  return false;
}

}  // namespace

bool CheckSkeletonSource(const SkeletonSource& source, const std::vector<PictureSource>& pictures, std::string* error) {
  const engine::Json& j = source.json;
  const auto listed =
      std::find_if(pictures.begin(), pictures.end(), [&](const PictureSource& p) { return p.id == source.picture; });
  if (listed == pictures.end() || !IsAnimated(*listed))
    return Fail(error, source.picture, "its picture is not listed with the mark 'animated'");
  if (!j.is_object() || j.value("picture", "") != source.picture)
    return Fail(error, source.picture, "\"picture\" must name the file's own picture id");
  const auto size = j.find("size");
  // The type tests stand before the number reads, so ["a", 5] is refused without converting the
  // text, and [0, 200] falls to the last two tests.
  if (size == j.end() || !size->is_array() || size->size() != 2 || !(*size)[0].is_number() || !(*size)[1].is_number() ||
      (*size)[0].get<double>() <= 0 || (*size)[1].get<double>() <= 0)
    return Fail(error, source.picture, "\"size\" must be [width, height] above 0");
  const auto preview = j.find("preview");
  if (preview == j.end() || !preview->is_object() || !preview->contains("atlas") || !preview->contains("sprite"))
    return Fail(error, source.picture, "\"preview\" must name an atlas and a sprite");
  const auto animations = j.find("animations");
  if (animations == j.end() || !animations->is_array() || animations->empty())
    return Fail(error, source.picture, "\"animations\" must list at least one animation");
  // Serves twice: a failed insert below reveals a duplicate name, and the finished set is what the
  // starting animation is looked up in.
  std::set<std::string> names;
  for (const engine::Json& a : *animations) {
    if (!a.is_object() || !a.contains("name") || !a["name"].is_string() || !a.contains("duration") ||
        !a["duration"].is_number() || a["duration"].get<double>() <= 0)
      return Fail(error, source.picture, "every animation needs a name and a duration above 0");
    if (!names.insert(a["name"].get<std::string>()).second)
      return Fail(error, source.picture, "the animation " + a["name"].get<std::string>() + " is listed twice");
  }
  if (!names.count(j.value("startingAnimation", "")))
    return Fail(error, source.picture, "\"startingAnimation\" must be one of its animations");
  return true;
}

bool CheckEveryAnimatedPictureHasSkeleton(const std::vector<SkeletonSource>& sources,
                                          const std::vector<PictureSource>& pictures, std::string* error) {
  for (const PictureSource& p : pictures) {
    if (!IsAnimated(p)) continue;
    const bool found =
        std::any_of(sources.begin(), sources.end(), [&](const SkeletonSource& s) { return s.picture == p.id; });
    if (!found) {
      *error = "the animated picture " + p.id + " has no skeleton source skeletons/" + p.id + ".json";
      return false;
    }
  }
  return true;
}

// Anchors and pivot at one half with a zero position keep the object centred in its parent: a size
// of [200, 300] reaches 100 to either side and 150 up and down. "startingLoop" is optional and
// defaults to true, while the other values are copied from the source as they are.
engine::Json SkeletonTemplate(const SkeletonSource& source) {
  const engine::Json& j = source.json;
  engine::Json rect = {{"type", "RectTransform"},
                       {"fields",
                        {{"anchorMin", {0.5, 0.5}},
                         {"anchorMax", {0.5, 0.5}},
                         {"pivot", {0.5, 0.5}},
                         {"sizeDelta", j["size"]},
                         {"anchoredPosition", {0, 0}}}}};
  engine::Json graphic = {{"type", "SkeletonGraphic"},
                          {"fields",
                           {{"sprite", j["preview"]},
                            {"preserveAspect", true},
                            {"raycastTarget", false},
                            {"startingAnimation", j["startingAnimation"]},
                            {"startingLoop", j.value("startingLoop", true)},
                            {"animations", j["animations"]}}}};
  engine::Json root = {
      {"name", source.picture + "_skeleton"}, {"layer", 5}, {"components", engine::Json::array({rect, graphic})}};
  return engine::Json{{"format", 1}, {"root", root}};
}

engine::Json SkeletonCatalog(const std::vector<SkeletonSource>& sources) {
  engine::Json entries = engine::Json::array();
  for (const SkeletonSource& s : sources) {
    // For the picture "cat" the address is "Assets/Resources_ab/SkeletonAnims/cat.prefab" and the
    // template "SkeletonAnims/cat", without an extension. Entries keep the order of the sources.
    entries.push_back({{"address", std::string(kSkeletonAddressRoot) + s.picture + kSkeletonAddressExtension},
                       {"template", std::string(kSkeletonTemplateFolder) + "/" + s.picture}});
  }
  return engine::Json{{"format", 1}, {"entries", entries}};
}

}  // namespace content_build
