/*
 * Asks for huge pages on the whole 2 MiB blocks within a range: 3 to 9 MiB gives 4 to 8 MiB, while
 * null or no whole block gives none.
 */
#include "engine/core/huge_pages.h"

#include <sys/mman.h>

#include <cstdint>

namespace engine {

void AdviseHugePages(void* data, std::size_t size) {
  constexpr std::uintptr_t kHuge = std::uintptr_t{2} << 20;
  const auto begin = reinterpret_cast<std::uintptr_t>(data);
  const std::uintptr_t first = (begin + kHuge - 1) & ~(kHuge - 1), end = (begin + size) & ~(kHuge - 1);
  if (!data || end <= first) return;
  madvise(reinterpret_cast<void*>(first), end - first, MADV_HUGEPAGE);
}

}  // namespace engine
