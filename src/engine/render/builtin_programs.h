#pragma once

namespace engine {

// Registers the engine's own programs (call once at start-up and after a world reset of the registry):
//
//   "Engine/Unlit"             pass 0, Replace:    out = tex(_MainTex, uv) * _Color
//   "Engine/UnlitTransparent"  pass 0, AlphaOver:  out = tex(_MainTex, uv) * colour * _Color
//   "Engine/Sprite"            pass 0, AlphaOver:  out = tex(_MainTex, uv) * colour * _Color
//   "Engine/Particle"          pass 0, AlphaOver:  out = tex(_MainTex, uv) * colour * _Color
//
// colour is the interpolated vertex colour; _Color defaults to white; a missing _MainTex reads (1, 1, 1, 1);
// uv is scaled and offset by _MainTex's scale and offset. Products are per channel, left to right.
// Queues: Unlit 2000, the others 3000. Registering twice is harmless (the registry keeps the first).
void RegisterBuiltinShaderPrograms();

}  // namespace engine
