#pragma once

namespace engine {

// Registers "AudioSource" for templates: clip ({"asset": path}), loop, mute, playOnAwake, volume, spatialBlend.
void RegisterAudioTypes();

}  // namespace engine
