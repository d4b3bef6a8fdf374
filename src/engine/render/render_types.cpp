/*
 * Describes each render and physics component to the type registry as a list of named fields that
 * can be copied, written to JSON and read from JSON. Plain members go through Field; values that
 * need checks, resource loading or a new object go through Custom, which wraps three typed
 * functions into one untyped FieldInfo. The renderer types share their sorting and material fields
 * through RendererFields. Readers report bad input by returning false, and the material and
 * emitter readers build the new value completely before they touch the component.
 */
#include "engine/render/render_types.h"

#include <functional>

#include "engine/canvas/sprite.h"
#include "engine/core/log.h"
#include "engine/core/type_registry.h"
#include "engine/io/codec/json_math.h"
#include "engine/io/resources.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/fx/particle_renderer.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"

namespace engine {
namespace {

// A base-class member as a member of T, for Builder<T>::Field.
template <class T, class M, class B>
M T::*Inherited(M B::*member) {
  // The pointer converts by itself from base to derived, but template deduction would not do it:
  // &Renderer::sortingOrder has the type of a Renderer member, while Builder<T>::Field is given a
  // member of T.
  return member;
}

// A hand-made value field: copy, and JSON in one direction (templates only read).
template <class T>
FieldInfo Custom(std::string name, std::function<void(T&, const T&)> copy, std::function<nlohmann::json(const T&)> out,
                 std::function<bool(T&, const nlohmann::json&)> in) {
  // The casts below are unchecked, so a field may only be used on components of type T. The
  // lambdas hold the three functions by value, so they stay valid after this call returns.
  FieldInfo f;
  f.name = std::move(name);
  f.copy = [copy](Component& to, const Component& from) { copy(static_cast<T&>(to), static_cast<const T&>(from)); };
  f.to_json = [out](const Component& c) { return out(static_cast<const T&>(c)); };
  f.from_json = [in](Component& c, const nlohmann::json& j) { return in(static_cast<T&>(c), j); };
  return f;
}

// {"shader": name, "name"?: text, "color": [r, g, b, a], "mainTexture": {"asset": path}}: a new material, or none.
MaterialPtr MaterialOfJson(const nlohmann::json& j) {
  // The order of the tests matters: in nlohmann::json, reading a missing key of a const object
  // with [] is undefined, so contains() has to come first.
  if (!j.is_object() || !j.contains("shader") || !j["shader"].is_string()) return nullptr;
  MaterialPtr m = Material::Create(j["shader"].get<std::string>());
  if (!m) return nullptr;
  if (j.contains("name")) {
    if (!j["name"].is_string()) return nullptr;
    m->SetName(j["name"].get<std::string>());
  }
  if (j.contains("color")) {
    try {
      // Converting a value of the wrong shape throws; the catch turns that into a refused material
      // instead of letting the exception leave the reader.
      m->SetColor("_Color", j["color"].get<Color>());
    } catch (const nlohmann::json::exception&) {
      return nullptr;
    }
  }
  if (j.contains("mainTexture")) {
    const auto& t = j["mainTexture"];
    if (!t.is_object() || !t.contains("asset") || !t["asset"].is_string()) return nullptr;
    // Only the shape of the entry can reject the material here; the result of the load is passed
    // on without a test.
    m->SetMainTexture(Resources::Load<Texture2D>(t["asset"].get<std::string>()));
  }
  return m;
}

// The emitter's settings by name; names left out keep their defaults. A wrong kind of value rejects the whole.
bool EmitterFromJson(const nlohmann::json& j, ParticleEmitter& out) {
  if (!j.is_object()) return false;
  // Reads into a copy so a failure part way leaves the emitter as it was. With {"burst": 20,
  // "rate": "fast"}, burst is stored in the copy, then the text for rate throws, false is returned
  // and neither value reaches the emitter. A name that is left out keeps the value the emitter has
  // at this moment.
  ParticleEmitter e = out;
  try {
    e.burst = j.value("burst", e.burst);
    e.rate = j.value("rate", e.rate);
    e.emitFor = j.value("emitFor", e.emitFor);
    e.lifetime = j.value("lifetime", e.lifetime);
    e.speed = j.value("speed", e.speed);
    e.speedJitter = j.value("speedJitter", e.speedJitter);
    e.coneAngle = j.value("coneAngle", e.coneAngle);
    e.startSize = j.value("startSize", e.startSize);
    e.endSize = j.value("endSize", e.endSize);
    e.startAlpha = j.value("startAlpha", e.startAlpha);
    e.endAlpha = j.value("endAlpha", e.endAlpha);
    if (j.contains("gravity")) e.gravity = j["gravity"].get<Vector3>();
    e.seed = j.value("seed", e.seed);
    e.maxParticles = j.value("maxParticles", e.maxParticles);
  } catch (const nlohmann::json::exception&) {
    return false;
  }
  // Reached only when every value converted, so the emitter changes as a whole or not at all.
  out = e;
  return true;
}

// A list of materials, one per slot (submesh i draws with slot i).
bool MaterialsFromJson(Renderer& r, const nlohmann::json& j) {
  if (!j.is_array()) return false;
  // Collected apart from the renderer: if the second of three entries has no "shader", the result
  // is false and the renderer keeps all its earlier materials. A null entry also rejects the list,
  // while an empty array is accepted and leaves the renderer without slots.
  std::vector<MaterialPtr> slots;
  for (const auto& item : j) {
    MaterialPtr m = MaterialOfJson(item);
    if (!m) return false;
    slots.push_back(std::move(m));
  }
  r.SetSharedMaterials(std::move(slots));
  return true;
}

// {"shader": name, "color": [r, g, b, a], "mainTexture": {"asset": path}}: a new material for the renderer.
bool MaterialFromJson(Renderer& r, const nlohmann::json& j) {
  // Null is a valid value here and means no material in slot 0, unlike a null inside the
  // "materials" list.
  if (j.is_null()) {
    r.SetSharedMaterial(nullptr);
    return true;
  }
  if (!j.is_object() || !j.contains("shader") || !j["shader"].is_string()) return false;
  // The material stays local until every part has been read, so each early return below leaves the
  // renderer's present material in place.
  MaterialPtr m = Material::Create(j["shader"].get<std::string>());
  if (!m) return false;
  if (j.contains("name")) {
    if (!j["name"].is_string()) return false;
    m->SetName(j["name"].get<std::string>());
  }
  if (j.contains("color")) {
    try {
      m->SetColor("_Color", j["color"].get<Color>());
    } catch (const nlohmann::json::exception&) {
      return false;
    }
  }
  if (j.contains("mainTexture")) {
    const auto& t = j["mainTexture"];
    if (!t.is_object() || !t.contains("asset") || !t["asset"].is_string()) return false;
    m->SetMainTexture(Resources::Load<Texture2D>(t["asset"].get<std::string>()));
  }
  // Replaces slot 0 only; further slots the renderer already has are kept.
  r.SetSharedMaterial(std::move(m));
  return true;
}

template <class T>
FieldInfo MaterialField() {
  // Copying takes the whole slot list, not just the first, and both renderers then share the same
  // material objects. The JSON form is narrower: it names the shader of slot 0, or is null when
  // there is none.
  return Custom<T>(
      "material", [](T& to, const T& from) { to.SetSharedMaterials(from.sharedMaterials()); },
      [](const T& r) {
        const MaterialPtr& m = r.sharedMaterial();
        return m && m->shader() ? nlohmann::json{{"shader", m->shader()->name()}} : nlohmann::json();
      },
      [](T& r, const nlohmann::json& j) { return MaterialFromJson(r, j); });
}

template <class T>
FieldInfo MaterialsField() {
  // Copies the same list as "material" does, so applying both fields gives the same slots as
  // applying one.
  return Custom<T>(
      "materials", [](T& to, const T& from) { to.SetSharedMaterials(from.sharedMaterials()); },
      [](const T& r) {
        // An empty slot is written as null so positions still match slot numbers: a material using
        // shader "A" followed by an empty slot gives [{"shader": "A"}, null].
        nlohmann::json out = nlohmann::json::array();
        for (const MaterialPtr& m : r.sharedMaterials())
          out.push_back(m && m->shader() ? nlohmann::json{{"shader", m->shader()->name()}} : nlohmann::json());
        return out;
      },
      [](T& r, const nlohmann::json& j) { return MaterialsFromJson(r, j); });
}

template <class T>
void RendererFields(TypeRegistry::Builder<T>& b) {
  // Takes the builder by reference, which is why the callers keep theirs in a variable and go on
  // adding their own fields to it.
  b.Field("sortingLayerID", Inherited<T>(&Renderer::sortingLayerID))
      .Field("sortingOrder", Inherited<T>(&Renderer::sortingOrder))
      .CustomField(MaterialField<T>())
      .CustomField(MaterialsField<T>());
}

}  // namespace

void RegisterRenderTypes() {
  // "Camera" is registered first and stands for the whole set. Code that registered this name
  // elsewhere beforehand would make the function skip every type below.
  if (TypeRegistry::Find("Camera")) return;
  TypeRegistry::Register<Camera>("Camera")
      .Field("orthographic", &Camera::orthographic)
      .Field("orthographicSize", &Camera::orthographicSize)
      .Field("fieldOfView", &Camera::fieldOfView)
      .Field("nearClipPlane", &Camera::nearClipPlane)
      .Field("farClipPlane", &Camera::farClipPlane)
      .Field("depth", &Camera::depth)
      .CustomField(Custom<Camera>(
          "clearFlags", [](Camera& to, const Camera& from) { to.clearFlags = from.clearFlags; },
          [](const Camera& c) { return nlohmann::json(static_cast<int>(c.clearFlags)); },
          [](Camera& c, const nlohmann::json& j) {
            // The range is tested before the cast so the enum only receives 0, 1 or 2. A 3, a 1.0
            // or the text "1" is refused and the flags stay as they were.
            if (!j.is_number_integer() || j.get<int>() < 0 || j.get<int>() > 2) return false;
            c.clearFlags = static_cast<CameraClearFlags>(j.get<int>());
            return true;
          }))
      .Field("backgroundColor", &Camera::backgroundColor)
      .Field("cullingMask", &Camera::cullingMask)
      .Field("rect", &Camera::rect);

  auto meshRenderer = TypeRegistry::Register<MeshRenderer>("MeshRenderer");
  RendererFields(meshRenderer);
  // Copying shares the mesh rather than duplicating its data; the JSON form is the mesh's name, or
  // null without one.
  meshRenderer.CustomField(Custom<MeshRenderer>(
      "mesh", [](MeshRenderer& to, const MeshRenderer& from) { to.mesh = from.mesh; },
      [](const MeshRenderer& r) { return r.mesh ? nlohmann::json(r.mesh->name) : nlohmann::json(); },
      [](MeshRenderer& r, const nlohmann::json& j) {
        if (j.is_null()) {
          r.mesh = nullptr;
          return true;
        }
        // The built-in "Quad", or a mesh resource {"asset": path} (engine/render/mesh_json.h).
        if (j.is_object() && j.contains("asset") && j["asset"].is_string()) {
          // Assigned before the test, so a mesh that does not load leaves the renderer with no
          // mesh as well as returning false.
          r.mesh = Resources::Load<Mesh>(j["asset"].get<std::string>());
          return r.mesh != nullptr;
        }
        // "Quad" is the one plain string accepted; any other mesh has to be given as an asset
        // object.
        if (!j.is_string() || j.get<std::string>() != "Quad") return false;
        r.mesh = Mesh::Quad();
        return true;
      }));

  auto spriteRenderer = TypeRegistry::Register<SpriteRenderer>("SpriteRenderer");
  RendererFields(spriteRenderer);
  spriteRenderer.Field("color", &SpriteRenderer::color)
      .CustomField(Custom<SpriteRenderer>(
          "sprite", [](SpriteRenderer& to, const SpriteRenderer& from) { to.sprite = from.sprite; },
          [](const SpriteRenderer& r) { return r.sprite ? nlohmann::json(r.sprite->name) : nlohmann::json(); },
          [](SpriteRenderer& r, const nlohmann::json& j) {
            if (j.is_null()) {
              r.sprite = nullptr;
              return true;
            }
            if (!j.is_object()) return false;
            // Tested before "asset", so an object with both forms uses the atlas. If "atlas" is
            // there but "sprite" is missing or not text, the asset form is still tried.
            if (j.contains("atlas") && j["atlas"].is_string() && j.contains("sprite") && j["sprite"].is_string()) {
              auto atlas = Resources::Load<SpriteAtlas>(j["atlas"].get<std::string>());
              // An atlas that does not load clears the sprite and still counts as read; the mesh
              // field above returns false in the like case.
              r.sprite = atlas ? atlas->get_sprite(j["sprite"].get<std::string>()) : nullptr;
              return true;
            }
            if (j.contains("asset") && j["asset"].is_string()) {
              auto tex = Resources::Load<Texture2D>(j["asset"].get<std::string>());
              // The sprite covers the whole texture: one of 64 x 32 gives Rect{0, 0, 64, 32}.
              r.sprite = tex ? Sprite::Create(
                                   tex, Rect{0, 0, static_cast<float>(tex->width()), static_cast<float>(tex->height())})
                             : nullptr;
              return true;
            }
            return false;
          }));

  TypeRegistry::Register<Light>("Light")
      .CustomField(Custom<Light>(
          "type", [](Light& to, const Light& from) { to.type = from.type; },
          [](const Light& l) { return nlohmann::json(static_cast<int>(l.type)); },
          [](Light& l, const nlohmann::json& j) {
            // Accepts 0 and 1 only, tested before the cast for the same reason as the camera's
            // clear flags.
            if (!j.is_number_integer() || j.get<int>() < 0 || j.get<int>() > 1) return false;
            l.type = static_cast<LightType>(j.get<int>());
            return true;
          }))
      .Field("color", &Light::color)
      .Field("intensity", &Light::intensity)
      .Field("range", &Light::range);
  TypeRegistry::Register<AmbientLight>("AmbientLight").Field("color", &AmbientLight::color);

  auto particleRenderer = TypeRegistry::Register<ParticleRenderer>("ParticleRenderer");
  RendererFields(particleRenderer);
  particleRenderer.Field("color", &ParticleRenderer::color)
      .CustomField(Custom<ParticleRenderer>(
          "emitter", [](ParticleRenderer& to, const ParticleRenderer& from) { to.emitter = from.emitter; },
          [](const ParticleRenderer& r) {
            // Writes just these two settings, so the JSON is not a full record of an emitter.
            // Copying a component does carry every setting, since it assigns the whole struct.
            return nlohmann::json{{"burst", r.emitter.burst}, {"seed", r.emitter.seed}};
          },
          [](ParticleRenderer& r, const nlohmann::json& j) { return EmitterFromJson(j, r.emitter); }));

  // isTrigger is declared in Collider, so it needs Inherited here and in the two other collider
  // shapes; the remaining fields are named through the shape's own class.
  TypeRegistry::Register<BoxCollider>("BoxCollider")
      .Field("isTrigger", Inherited<BoxCollider>(&Collider::isTrigger))
      .Field("center", &BoxCollider::center)
      .Field("size", &BoxCollider::size);
  TypeRegistry::Register<SphereCollider>("SphereCollider")
      .Field("isTrigger", Inherited<SphereCollider>(&Collider::isTrigger))
      .Field("center", &SphereCollider::center)
      .Field("radius", &SphereCollider::radius);
  TypeRegistry::Register<CapsuleCollider>("CapsuleCollider")
      .Field("isTrigger", Inherited<CapsuleCollider>(&Collider::isTrigger))
      .Field("center", &CapsuleCollider::center)
      .Field("radius", &CapsuleCollider::radius)
      .Field("height", &CapsuleCollider::height)
      .Field("direction", &CapsuleCollider::direction);
  TypeRegistry::Register<Rigidbody>("Rigidbody")
      .Field("velocity", &Rigidbody::velocity)
      .Field("angularVelocity", &Rigidbody::angularVelocity)
      .Field("isKinematic", &Rigidbody::isKinematic)
      .Field("useGravity", &Rigidbody::useGravity)
      .Field("constraints", &Rigidbody::constraints)
      .Field("mass", &Rigidbody::mass);
}

}  // namespace engine
