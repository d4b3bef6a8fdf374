/*
 * Turns a room source into file texts: the meshes first, then one scene tree, all appended to the
 * caller's list. Face and Moulding fill a MeshData that ToJson serialises, while Transform,
 * Component, Material and Node assemble the JSON of the scene. Nodes refer to meshes, textures and
 * each other by name or path, so a renamed item must be renamed at its references too. In the
 * scene, x runs along the room from 0 to its length, y goes up from the floor, and z runs across
 * the room with 0 in the middle.
 */
#include "room_scene.h"

#include <cmath>

namespace room_tool {
namespace {

using Json = nlohmann::ordered_json;

constexpr float kFrameSide = 3.f;  // a normal frame's picture, square
constexpr float kHalfWidth = 3.f;  // one half of a long picture
constexpr float kLongHeight = 4.f;
constexpr float kBar = 0.2f;       // moulding bar width
// Place moves a frame off the wall by this gap, and Moulding reaches back by the same amount, so
// its bars touch the wall. The two uses must stay equal.
constexpr float kWallGap = 0.06f;  // picture face in front of its wall

// A mesh under construction (flat streams as the engine's mesh resource stores them).
struct MeshData {
  // The three streams run in step: three position floats, three normal floats and two uv floats
  // per vertex. Adding vertices only through Vertex keeps them so.
  std::vector<float> positions, normals, uv;
  // Starts with one empty submesh, which both Quad, through back(), and Face, through index 0,
  // rely on.
  std::vector<std::vector<int>> submeshes{{}};
  int Vertex(float x, float y, float z, float nx, float ny, float nz, float u, float v) {
    positions.insert(positions.end(), {x, y, z});
    normals.insert(normals.end(), {nx, ny, nz});
    uv.insert(uv.end(), {u, v});
    // The index of the vertex just added: the first call returns 0, because three floats make one
    // vertex.
    return static_cast<int>(positions.size() / 3) - 1;
  }
  // A quad from four corners in counter-clockwise order seen from its front.
  void Quad(const float (&c)[4][3], const float (&n)[3], float v0, float v1) {
    // Each quad gets four vertices of its own, even where it meets another, so that every face
    // keeps its flat normal and its own texture band.
    const int a = Vertex(c[0][0], c[0][1], c[0][2], n[0], n[1], n[2], 0, v0);
    const int b = Vertex(c[1][0], c[1][1], c[1][2], n[0], n[1], n[2], 1, v0);
    const int d = Vertex(c[2][0], c[2][1], c[2][2], n[0], n[1], n[2], 1, v1);
    const int e = Vertex(c[3][0], c[3][1], c[3][2], n[0], n[1], n[2], 0, v1);
    // Two triangles share the diagonal from the first to the third corner; the first quad of a
    // mesh adds 0, 1, 2, 0, 2, 3.
    submeshes.back().insert(submeshes.back().end(), {a, b, d, a, d, e});
  }
  Json ToJson() const {
    Json j;
    j["positions"] = positions;
    j["normals"] = normals;
    j["uv"] = uv;
    j["submeshes"] = submeshes;
    return j;
  }
};

// A picture face in the frame's x-z plane, its front towards +y (the frame's up axis faces the room): u runs
// along +x, v along +z, so the picture stands upright on the wall.
MeshData Face(float w, float h, float lift) {
  // The face is centred on the origin, and lift moves it along its normal, towards the room once
  // the frame hangs on a wall.
  MeshData m;
  const int a = m.Vertex(-w / 2, lift, -h / 2, 0, 1, 0, 0, 0);
  const int b = m.Vertex(-w / 2, lift, h / 2, 0, 1, 0, 0, 1);
  const int c = m.Vertex(w / 2, lift, h / 2, 0, 1, 0, 1, 1);
  const int d = m.Vertex(w / 2, lift, -h / 2, 0, 1, 0, 1, 0);
  m.submeshes[0] = {a, b, c, a, c, d};
  return m;
}

// A box given by its min and max corners; the moulding texture's bands shade its faces (front, sides, back).
void Box(MeshData& m, float x0, float y0, float z0, float x1, float y1, float z1) {
  // The v ranges stop about 0.01 short of the quarter borders, so that sampling does not pick up
  // the next band. Here 0.76 to 0.99 lies within the top quarter, the lit front band. There is no
  // quad at y0, the side turned to the wall.
  m.Quad({{x0, y1, z0}, {x1, y1, z0}, {x1, y1, z1}, {x0, y1, z1}}, {0, 1, 0}, 0.76f, 0.99f);   // front
  m.Quad({{x0, y0, z1}, {x1, y0, z1}, {x1, y1, z1}, {x0, y1, z1}}, {0, 0, 1}, 0.51f, 0.74f);   // upper side
  m.Quad({{x0, y0, z0}, {x0, y1, z0}, {x1, y1, z0}, {x1, y0, z0}}, {0, 0, -1}, 0.26f, 0.49f);  // lower side
  m.Quad({{x0, y0, z0}, {x0, y0, z1}, {x0, y1, z1}, {x0, y1, z0}}, {-1, 0, 0}, 0.26f, 0.49f);
  m.Quad({{x1, y0, z0}, {x1, y1, z0}, {x1, y1, z1}, {x1, y0, z1}}, {1, 0, 0}, 0.51f, 0.74f);
}

// Four bars around a w x h opening, standing out of the wall.
MeshData Moulding(float w, float h) {
  MeshData m;
  // In frame space y points out of the wall. The bars reach 0.12 in front of the picture plane and
  // kWallGap behind it, 0.18 in all.
  const float y0 = -kWallGap, y1 = 0.12f, hw = w / 2, hh = h / 2;
  // The upper and lower bars take in the corners, and the side bars span only the opening, so bars
  // meet without overlapping. For a 3 by 3 picture the upper bar runs from x = -1.7 to 1.7 and z =
  // 1.5 to 1.7.
  Box(m, -hw - kBar, y0, hh, hw + kBar, y1, hh + kBar);
  Box(m, -hw - kBar, y0, -hh - kBar, hw + kBar, y1, -hh);
  Box(m, -hw - kBar, y0, -hh, -hw, y1, hh);
  Box(m, hw, y0, -hh, hw + kBar, y1, hh);
  return m;
}

// A value of the source as the output's kind of JSON.
Json Ordered(const nlohmann::json& j) { return Json::parse(j.dump()); }

// Lists are built with Json::array because the library turns a braced list into an object when
// each element is a pair that starts with a string.
Json Vec(float x, float y, float z) { return Json::array({x, y, z}); }

// Rotation is in degrees about x, y and z. The defaults leave a node unturned and at its natural
// size.
Json Transform(Json position, Json rotation = Vec(0, 0, 0), Json scale = Vec(1, 1, 1)) {
  return Json{{"position", std::move(position)}, {"rotation", std::move(rotation)}, {"scale", std::move(scale)}};
}

Json Component(const char* type, Json fields = Json::object()) {
  return Json{{"type", type}, {"fields", std::move(fields)}};
}

Json Material(const char* shader, const std::string& name, const std::string& texture, float tint = 1.f) {
  Json m{{"shader", shader}, {"name", name}, {"color", Json::array({tint, tint, tint, 1.f})}};
  // Without a texture name the key is left out altogether, as for the picture faces of the frames.
  if (!texture.empty()) m["mainTexture"] = Json{{"asset", "Room/Textures/" + texture}};
  return m;
}

Json Node(const std::string& name, Json transform, Json components = Json::array(), Json children = Json::array()) {
  Json n{{"name", name}, {"transform", std::move(transform)}};
  // Empty lists are not written, so a node without components or children has no such key in the
  // scene file.
  if (!components.empty()) n["components"] = std::move(components);
  if (!children.empty()) n["children"] = std::move(children);
  return n;
}

Json MeshRenderer(const std::string& mesh, Json materials) {
  // "Quad" is written as a plain string for the built-in mesh; other names become an asset path,
  // which must match a mesh written by BuildRoomFiles.
  Json mesh_field = mesh == "Quad" ? Json("Quad") : Json{{"asset", "Room/Meshes/" + mesh}};
  return Component("MeshRenderer", Json{{"mesh", mesh_field}, {"materials", std::move(materials)}});
}

// A surface of the room's shell: the built-in quad (facing its -z) scaled to size, with a solid box behind it.
Json Surface(const std::string& name, Json position, Json rotation, float w, float h, const std::string& texture,
             float tint, bool solid) {
  Json components = Json::array({MeshRenderer("Quad", Json::array({Material("Engine/Lit", name, texture, tint)}))});
  // The box spans local z from 0 to 1, behind the visible side, and the z scale is 1, so it is one
  // unit thick and takes no space from the room.
  if (solid) components.push_back(Component("BoxCollider", Json{{"center", Vec(0, 0, 0.5f)}, {"size", Vec(1, 1, 1)}}));
  return Node(name, Transform(std::move(position), std::move(rotation), Vec(w, h, 1)), std::move(components));
}

struct Placement {
  Json position, rotation;
};

// Where a frame hangs: in front of its wall, its up axis facing the room.
bool Place(const nlohmann::json& frame, float width, float height, float frameY, Placement& out) {
  // A missing wall reads as an empty string, matches none of the names and is refused like an
  // unknown one.
  const std::string wall = frame.value("wall", "");
  const float along = frame.value("along", 0.f);
  const float half = width / 2;
  // The -90 about x turns the frame's up axis out of the wall and its z axis upwards; the y angle
  // then picks the wall. "along" is a scene coordinate, x for the north and south walls and z for
  // the west wall. With width 12 a north frame hangs at z = 5.94.
  if (wall == "north") out = {Vec(along, frameY, half - kWallGap), Vec(-90, 0, 0)};
  else if (wall == "south") out = {Vec(along, frameY, -half + kWallGap), Vec(-90, 180, 0)};
  else if (wall == "west") out = {Vec(kWallGap, frameY, along), Vec(-90, -90, 0)};
  else return false;
  (void)height;
  return true;
}

}  // namespace

// Results are appended to out, and the meshes are already in it when a frame is refused, so the
// list is complete only after true.
bool BuildRoomFiles(const nlohmann::json& source, std::vector<OutFile>& out, std::string* error) {
  // Lets a check store its reason and return false in one statement; error may be null.
  auto fail = [&](const std::string& why) {
    if (error) *error = why;
    return false;
  };
  // Only these three keys are required. The object test comes first because the value() calls
  // below need an object.
  if (!source.is_object() || !source.contains("frames") || !source.contains("lockAreas") || !source.contains("walker"))
    return fail("a room needs \"frames\", \"lockAreas\" and \"walker\"");
  const std::string roomName = source.value("name", "room1");
  const int areas = source.value("areas", 4);
  const float areaLength = source.value("areaLength", 12.f), width = source.value("width", 12.f),
              height = source.value("height", 5.f), frameY = source.value("frameHeight", 2.5f);
  // With the defaults, four areas of 12 give a length of 48, on which the positions of walls,
  // lights and walker are based.
  const float length = areaLength * static_cast<float>(areas);

  // The names become file stems and are what MeshRenderer is given below. The marker face is
  // lifted by 0.03 so that it does not lie in the same plane as the picture it covers.
  const std::pair<const char*, MeshData> meshes[] = {
      {"PicFace", Face(kFrameSide, kFrameSide, 0)},
      {"HalfFace", Face(kHalfWidth, kLongHeight, 0)},
      {"Moulding", Moulding(kFrameSide, kFrameSide)},
      {"LongMoulding", Moulding(2 * kHalfWidth, kLongHeight)},
      {"Marker", Face(1.2f, 1.2f, 0.03f)},
      {"Ring", Face(1.6f, 1.6f, 0)},
  };
  for (const auto& [name, mesh] : meshes)
    out.push_back({std::string("Room/Meshes/") + name + ".json", mesh.ToJson().dump()});

  // The shell: floor, ceiling and the four outer walls, solid.
  const float cx = length / 2;
  // The built-in quad faces its -z, so each rotation turns that side into the room. The last
  // argument is false for floor and ceiling, which get no collider; the walker has gravity off and
  // does not need the floor to hold it up.
  Json shell = Json::array({
      Surface("Floor", Vec(cx, 0, 0), Vec(90, 0, 0), length, width, "Floor", 1.f, false),
      Surface("Ceiling", Vec(cx, height, 0), Vec(-90, 0, 0), length, width, "Ceiling", 1.f, false),
      Surface("NorthWall", Vec(cx, height / 2, width / 2), Vec(0, 0, 0), length, height, "WallpaperLong", 1.f, true),
      Surface("SouthWall", Vec(cx, height / 2, -width / 2), Vec(0, 180, 0), length, height, "WallpaperLong", 1.f, true),
      Surface("EastWall", Vec(length, height / 2, 0), Vec(0, 90, 0), width, height, "WallpaperEnd", 1.f, true),
      Surface("WestWall", Vec(0, height / 2, 0), Vec(0, -90, 0), width, height, "WallpaperEnd", 1.f, true),
  });

  // Frames, in position order: a frame's position id is its index under "Frames".
  Json frames = Json::array();
  int expected = 0;
  for (const nlohmann::json& f : source["frames"]) {
    // A missing "pos" reads as -1, which no expected value equals, so it is refused as well.
    // Positions 0, 2 stop at the second frame, since a gap would shift the index of later frames.
    if (f.value("pos", -1) != expected) return fail("frames must be listed by position 0, 1, 2, ...");
    const bool isLong = f.value("long", false);
    Placement at;
    if (!Place(f, width, height, frameY, at)) return fail("frame " + std::to_string(expected) + ": unknown wall");
    // The position is part of the name: a normal frame 0 is "pic0", a long frame 5 is "longpic5".
    const std::string name = (isLong ? "longpic" : "pic") + std::to_string(expected);
    // Both kinds of frame carry their moulding as the last child, after the picture halves if
    // there are any.
    Json moulding = Node("Moulding", Transform(Vec(0, 0, 0)),
                         Json::array({MeshRenderer(isLong ? "LongMoulding" : "Moulding",
                                                   Json::array({Material("Engine/Lit", "moulding", "Moulding")}))}));
    if (isLong) {
      // The first child holds the two halves, left then right as the player faces the frame.
      Json halves = Node(
          "Halves", Transform(Vec(0, 0, 0)), Json::array(),
          Json::array(
              {Node("Left", Transform(Vec(-kHalfWidth / 2, 0, 0)),
                    Json::array({MeshRenderer("HalfFace", Json::array({Material("Engine/UnlitArea", "pic", "")}))})),
               Node("Right", Transform(Vec(kHalfWidth / 2, 0, 0)),
                    Json::array({MeshRenderer("HalfFace", Json::array({Material("Engine/UnlitArea", "pic", "")}))}))}));
      // A long frame has no renderer of its own; its picture is on the two halves. They are 3 wide
      // and centred at -1.5 and 1.5, so they meet at 0 and fill the 6 wide opening.
      frames.push_back(Node(name, Transform(at.position, at.rotation), Json::array(), Json::array({halves, moulding})));
    } else {
      // A normal frame carries the picture face on its own node, so its moulding is the first
      // child, where a long frame has its halves.
      frames.push_back(
          Node(name, Transform(at.position, at.rotation),
               Json::array({MeshRenderer("PicFace", Json::array({Material("Engine/UnlitArea", "pic", "")}))}),
               Json::array({moulding})));
    }
    ++expected;
  }

  // Lock walls: wall n closes area n off from area n + 1; "lock open" sinks it into the floor and then hides it.
  Json walls = Json::array();
  Json cameraPoints = Json::array();
  const float back = source.value("cameraPointBack", 11.f);
  // There is one wall fewer than areas, and a room with a single area gets none.
  for (int n = 1; n < areas; ++n) {
    // Area 1 lies at the high x end, so walls are counted down from there: with four areas of 12,
    // walls 1, 2 and 3 stand at x = 36, 24 and 12.
    const float x = areaLength * static_cast<float>(areas - n);
    // Keys are pairs of time and value. The position is a whole vector, so each key repeats the
    // wall's x. At height 5 the centre sinks from 2.5 to -2.6 in 1.4 seconds, which puts the top
    // edge 0.1 below the floor. The wall stays active until the sinking is over and goes inactive
    // at 1.5, the end of the state.
    Json controller{
        {"default", ""},
        {"states",
         Json::array({Json{
             {"name", "lock open"},
             {"length", 1.5},
             {"loop", false},
             {"tracks", Json::array({Json{{"path", ""},
                                          {"property", "position"},
                                          {"keys", Json::array({Json::array({0, Vec(x, height / 2, 0)}),
                                                                Json::array({1.4, Vec(x, -height / 2 - 0.1f, 0)})})}},
                                     Json{{"path", ""},
                                          {"property", "active"},
                                          {"keys", Json::array({Json::array({0, 1}), Json::array({1.45, 1}),
                                                                Json::array({1.5, 0})})}}})}}})}};
    const std::string name = "Wall" + std::to_string(n);
    // The quad is scaled to the room's full cross-section. Its box is centred on it and 0.4 thick,
    // so it blocks from both sides, unlike the shell boxes that lie behind their face.
    walls.push_back(
        Node(name, Transform(Vec(x, height / 2, 0), Vec(0, 90, 0), Vec(width, height, 1)),
             Json::array({MeshRenderer("Quad", Json::array({Material("Engine/Lit", "gate", "Gate")})),
                          Component("BoxCollider", Json{{"center", Vec(0, 0, 0)}, {"size", Vec(1, 1, 0.4f)}}),
                          Component("Animator", Json{{"controller", controller}}),
                          Component("WallPicData", Json{{"wallID", n}})})));
    // The point stands on the higher x side of its wall and looks along -x at it. For wall 1 with
    // the defaults that is x = 36 + 11 = 47, still inside a room of 48; a larger distance needs a
    // longer area.
    Json point = Node("CameraPoint" + std::to_string(n), Transform(Vec(x + back, 1.6f, 0), Vec(0, -90, 0)),
                      Json::array({Component("Camera", Json{{"fieldOfView", 60}})}));
    // Written inactive, so these cameras are off when the scene loads.
    point["active"] = false;
    cameraPoints.push_back(point);
  }

  // The walker: a capsule body that only translation moves, its eye camera first among its children, and a
  // trigger reaching ahead of it to find the frame or wall it faces.
  const nlohmann::json& w = source["walker"];
  const float radius = w.value("radius", 0.5f), bodyHeight = w.value("height", 2.f), reach = w.value("reach", 3.5f);
  // By default the walker starts 3 units from the east end, at x = 45 in a room of 48, within area
  // 1. The default yaw of -90 turns it towards -x, where wall 1 stands.
  Json start = Ordered(w.value("position", nlohmann::json::array({length - 3, 0, 0})));
  // The camera height is measured from the walker's origin, which is at its feet. The culling mask
  // has every bit set except bit 5, so layer 5 is not drawn by this camera.
  Json cameraNode = Node("Camera", Transform(Vec(0, w.value("eyeHeight", 1.6f), 0)),
                         Json::array({Component("Camera", Json{{"fieldOfView", 70},
                                                               {"nearClipPlane", 0.1},
                                                               {"farClipPlane", 120},
                                                               {"depth", 0},
                                                               {"clearFlags", 0},
                                                               {"backgroundColor", Json::array({0.2, 0.2, 0.22, 1})},
                                                               {"cullingMask", ~(1 << 5)}}),
                                      Component("RoomCameraView", Json{{"renderScale", 0.5}})}));
  // The box starts half a radius ahead of the body's centre and is "reach" long: with radius 0.5
  // and reach 3.5 it covers z from 0.25 to 3.75. Its near end lies inside the capsule, so there is
  // no gap right in front of the walker.
  Json triggerNode = Node("Trigger", Transform(Vec(0, 1.5f, 0)),
                          Json::array({Component("BoxCollider", Json{{"isTrigger", true},
                                                                     {"center", Vec(0, 0, radius * 0.5f + reach / 2)},
                                                                     {"size", Vec(0.6f, 0.6f, reach)}}),
                                       Component("CharactorTrigger")}));
  triggerNode["layer"] = kPicBoxTriggerLayer;
  // The capsule is centred at half its height, so its lower end is at the node's origin, at floor
  // level for a start y of 0.
  Json walker = Node("Walker", Transform(start, Vec(0, w.value("yaw", -90.f), 0)),
                     Json::array({Component("Rigidbody", Json{{"useGravity", false}, {"constraints", 116}}),
                                  Component("CapsuleCollider", Json{{"center", Vec(0, bodyHeight / 2, 0)},
                                                                    {"radius", radius},
                                                                    {"height", bodyHeight},
                                                                    {"direction", 1}}),
                                  Component("CharactorController")}),
                     Json::array({cameraNode, triggerNode}));

  // Templates the controller copies: the empty-place marker, the video-lock marker, the hang effect.
  auto marker = [](const std::string& name, const std::string& texture) {
    Json n =
        Node(name, Transform(Vec(0, 0, 0)),
             Json::array({MeshRenderer("Marker", Json::array({Material("Engine/UnlitTransparent", name, texture)}))}));
    // A template is inactive, so it is not seen itself; a copy has to be made active to show.
    n["active"] = false;
    return n;
  };
  Json effect =
      Node("HangEffTemplate", Transform(Vec(0, 0, 0)),
           Json::array(
               {Component("ParticleSystem",
                          Json{{"duration", 1.2}, {"looping", false}, {"startLifetime", 1.0}, {"playOnAwake", false}}),
                Component("ParticleRenderer",
                          Json{{"materials", Json::array({Material("Engine/Particle", "sparkle", "Sparkle")})},
                               {"emitter", Json{{"burst", 28},
                                                {"rate", 12},
                                                {"emitFor", 0.6},
                                                {"lifetime", 1.0},
                                                {"speed", 1.8},
                                                {"speedJitter", 0.35},
                                                {"coneAngle", 70},
                                                {"startSize", 0.35},
                                                {"endSize", 0.08},
                                                {"startAlpha", 1.0},
                                                {"endAlpha", 0.0},
                                                {"gravity", Vec(0, -1.5f, 0)},
                                                {"seed", 36}}}})}));
  // Inactive like the markers, and with playOnAwake off as well, so activating a copy does not
  // start the effect by itself.
  effect["active"] = false;
  // The ring mesh lies flat with its front upwards. The default height of 0.02 keeps it just above
  // the floor, since two surfaces in one plane would flicker. A "tutorialPoint" in the source
  // replaces the whole position.
  Json tutorialPoint = Node(
      "TutorialPoint",
      Transform(source.contains("tutorialPoint") ? Ordered(source["tutorialPoint"]) : Vec(length - 3.5f, 0.02f, 3.5f)),
      Json::array({MeshRenderer("Ring", Json::array({Material("Engine/UnlitTransparent", "ring", "Ring")}))}));
  tutorialPoint["active"] = false;

  const nlohmann::json& lockAreas = source["lockAreas"];
  // The refs are node paths below the scene root and must match the names given to the nodes here,
  // such as "Controller/HangFlagTemplate". The two video lists are optional in the source and
  // become empty arrays when missing.
  Json controllerFields{{"m_charactorController", Json{{"ref", "Walker"}, {"component", "CharactorController"}}},
                        {"m_charactorTrans", Json{{"ref", "Walker"}}},
                        {"framesRoot", Json{{"ref", "Frames"}}},
                        {"wallsRoot", Json{{"ref", "Walls"}}},
                        {"cameraPointsRoot", Json{{"ref", "CameraPoints"}}},
                        {"lockPosIDByVideo", Ordered(source.value("lockPosIDByVideo", nlohmann::json::array()))},
                        {"lockWallByVideo", Ordered(source.value("lockWallByVideo", nlohmann::json::array()))},
                        {"currentRoomName", roomName},
                        {"hangFlagTemplate", Json{{"ref", "Controller/HangFlagTemplate"}}},
                        {"hangVideoTemplate", Json{{"ref", "Controller/HangVideoTemplate"}}},
                        {"hangEffTemplate", Json{{"ref", "Controller/HangEffTemplate"}}},
                        {"tutorialPointEff", Json{{"ref", "TutorialPoint"}}}};
  // Four fields are written whatever the number of areas: with two lists in the source, lockArea3
  // and lockArea4 are empty arrays, and a fifth list would not be written.
  for (std::size_t i = 0; i < 4; ++i)
    controllerFields["lockArea" + std::to_string(i + 1)] = i < lockAreas.size() ? Ordered(lockAreas[i]) : Json::array();

  // The lights: a soft ambient and a sun slanting down across the room from the north-east, so that the floor, the
  // long walls and the ends each take their own share (lit per vertex, and the shell is large quads: a point light's
  // falloff would show as gradients between corners, so the room has none).
  Json lights = Node(
      "Lights", Transform(Vec(0, 0, 0)),
      Json::array({Component("AmbientLight", Json{{"color", Json::array({0.72, 0.72, 0.74, 1.0})}})}),
      Json::array({Node(
          "Sun", Transform(Vec(cx, height, 0), Vec(50, 200, 0)),
          Json::array({Component(
              "Light", Json{{"type", 0}, {"color", Json::array({1.0, 0.97, 0.9, 1.0})}, {"intensity", 0.35}})}))}));

  // Group nodes sit at the origin without turn or scale, so the positions computed above are scene
  // positions. Frames and walls are added in order, which keeps a frame's child index equal to its
  // position id.
  Json root = Node(
      roomName, Transform(Vec(0, 0, 0)), Json::array(),
      Json::array(
          {Node("Shell", Transform(Vec(0, 0, 0)), Json::array(), shell),
           Node("Frames", Transform(Vec(0, 0, 0)), Json::array(), frames),
           Node("Walls", Transform(Vec(0, 0, 0)), Json::array(), walls),
           Node("CameraPoints", Transform(Vec(0, 0, 0)), Json::array(), cameraPoints), walker, tutorialPoint, lights,
           Node("Controller", Transform(Vec(0, 0, 0)), Json::array({Component("RoomPicController", controllerFields)}),
                Json::array(
                    {marker("HangFlagTemplate", "MarkerPlus"), marker("HangVideoTemplate", "MarkerVideo"), effect}))}));
  Json scene{{"format", 1}, {"root", root}};
  // The file is named after the source's "name" value, not after the source file. The indent of 1
  // puts the scene on many lines, while the meshes are written compactly on one.
  out.push_back({"Scenes/" + roomName + ".prefab", scene.dump(1)});
  return true;
}

}  // namespace room_tool
