/*
 * Describes the audio source to the type registry so that its fields can be copied and read from
 * or written to JSON. Clip and volume are private and go through accessor lambdas, while the other
 * fields are public and registered by member pointer.
 */
#include "engine/audio/audio_types.h"

#include "engine/audio/audio_source.h"
#include "engine/core/type_registry.h"
#include "engine/io/resources.h"

namespace engine {

void RegisterAudioTypes() {
  // Makes repeated calls harmless: the type is registered once.
  if (TypeRegistry::Find("AudioSource")) return;
  FieldInfo clip;
  clip.name = "clip";
  // Both sources end up sharing one clip object, and going through set_clip also rewinds the
  // target when the clip changes.
  clip.copy = [](Component& to, const Component& from) {
    static_cast<AudioSource&>(to).set_clip(static_cast<const AudioSource&>(from).clip());
  };
  clip.to_json = [](const Component& c) {
    const auto& k = static_cast<const AudioSource&>(c).clip();
    return k ? nlohmann::json{{"name", k->name()}} : nlohmann::json();
  };
  // JSON null clears the clip. Anything other than an object with a string "asset" returns false
  // and leaves the current clip in place.
  clip.from_json = [](Component& c, const nlohmann::json& j) {
    if (j.is_null()) {
      static_cast<AudioSource&>(c).set_clip(nullptr);
      return true;
    }
    if (!j.is_object() || !j.contains("asset") || !j["asset"].is_string()) return false;
    static_cast<AudioSource&>(c).set_clip(Resources::Load<AudioClip>(j["asset"].get<std::string>()));
    return true;
  };
  FieldInfo volume;
  volume.name = "volume";
  volume.copy = [](Component& to, const Component& from) {
    static_cast<AudioSource&>(to).set_volume(static_cast<const AudioSource&>(from).volume());
  };
  volume.to_json = [](const Component& c) { return nlohmann::json(static_cast<const AudioSource&>(c).volume()); };
  volume.from_json = [](Component& c, const nlohmann::json& j) {
    if (!j.is_number()) return false;
    // The setter keeps the range, so 1.5 in the data becomes 1.
    static_cast<AudioSource&>(c).set_volume(j.get<float>());
    return true;
  };
  TypeRegistry::Register<AudioSource>("AudioSource")
      .CustomField(std::move(clip))
      .CustomField(std::move(volume))
      .Field("loop", &AudioSource::loop)
      .Field("mute", &AudioSource::mute)
      .Field("playOnAwake", &AudioSource::play_on_awake)
      .Field("spatialBlend", &AudioSource::spatial_blend);
}

}  // namespace engine
