/*
 * Keeps one mutable set of limits, created on first use.
 */
#include "engine/io/codec/codec_limits.h"

namespace engine {

CodecLimits& Limits() {
  static CodecLimits limits;
  return limits;
}

}  // namespace engine
