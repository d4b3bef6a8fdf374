#pragma once

// Opens and closes a section of a file compiled for a wider instruction set than the build's baseline (x86-64 with
// SSE2); its functions run only after a run-time check of the processor. Open the section after every #include, so
// that no inline function of a header is compiled (and possibly kept by the linker) for the wider processor. Floating
// point is never contracted into fused multiply-adds there: one rounding fewer than the other paths changes bytes.
// Both compilers of the build are covered (g++ for everything, clang for the fuzz targets).
#define BRIMVALE_PRAGMA(x) _Pragma(#x)
#if defined(__clang__)
#define BRIMVALE_WIDE_BEGIN(isa)          \
  BRIMVALE_PRAGMA(clang fp contract(off)) \
  BRIMVALE_PRAGMA(clang attribute push(__attribute__((target(isa))), apply_to = function))
#define BRIMVALE_WIDE_END BRIMVALE_PRAGMA(clang attribute pop)
#else
// g++ 12 also warns inside its own AVX-512 headers (their "undefined" pass-through operands): not ours to mend.
#define BRIMVALE_WIDE_BEGIN(isa)                                  \
  BRIMVALE_PRAGMA(GCC push_options)                               \
  BRIMVALE_PRAGMA(GCC target(isa))                                \
  BRIMVALE_PRAGMA(GCC optimize("fp-contract=off"))                \
  BRIMVALE_PRAGMA(GCC diagnostic push)                            \
  BRIMVALE_PRAGMA(GCC diagnostic ignored "-Wmaybe-uninitialized") \
  BRIMVALE_PRAGMA(GCC diagnostic ignored "-Wuninitialized")
#define BRIMVALE_WIDE_END BRIMVALE_PRAGMA(GCC diagnostic pop) BRIMVALE_PRAGMA(GCC pop_options)
#endif
