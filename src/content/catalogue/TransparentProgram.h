#pragma once

// "ZeruvOvoz/Transparent", the program of the watermark and pattern drawing:
//   pass 0, AlphaOver:  out = tex(_MainTex, uv) * colour
// colour is the interpolated vertex colour (white from GL quads); a missing _MainTex reads (1, 1, 1, 1); uv is scaled
// and offset by _MainTex's scale and offset. Where the pattern is transparent the picture under it stays visible.
// Queue 3000. Called at start-up (TextureHelper also calls it before first use); a second call does nothing.
void RegisterTransparentProgram();

inline constexpr const char* kTransparentProgramName = "ZeruvOvoz/Transparent";
