#pragma once

namespace engine {

// Registers the engine's own programs (call once at start-up and after a world reset of the registry):
//
//   "Engine/Unlit"             pass 0, Replace:    out = tex(_MainTex, uv) * _Color
//   "Engine/UnlitTransparent"  pass 0, AlphaOver:  out = tex(_MainTex, uv) * colour * _Color
//   "Engine/Sprite"            pass 0, AlphaOver:  out = tex(_MainTex, uv) * colour * _Color
//   "Engine/Particle"          pass 0, AlphaOver:  out = tex(_MainTex, uv) * colour * _Color
//   "Engine/UnlitArea"         pass 0, Replace:    as Unlit, but a texture without a mip chain seen smaller than
//                              its texels averages up to 4 x 4 bilinear taps over the pixel's footprint (so a far
//                              picture does not shimmer as the camera moves, and needs no copy of its own)
//   "Engine/Lit"               pass 0, Replace:    lit per vertex (engine/render/lit_program.h)
//
// colour is the interpolated vertex colour; _Color defaults to white; a missing _MainTex reads (1, 1, 1, 1);
// uv is scaled and offset by _MainTex's scale and offset. Products are per channel, left to right.
// Queues: Unlit, UnlitArea and Lit 2000, the others 3000. Registering twice is harmless (the registry keeps the first).
void RegisterBuiltinShaderPrograms();

}  // namespace engine
