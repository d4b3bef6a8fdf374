#pragma once

#include <cstddef>

namespace engine {

// Asks for huge pages under the whole 2 MiB pages inside [data, data + size), for a large buffer about to be written
// whole for the first time (a vector just reserved). glibc maps every block of 32 MiB and up afresh, in 4 KiB pages:
// writing one then faults once a page, which for a 2048 x 4096 picture's 32 MiB colour array cost several times the
// writing itself. Smaller buffers and a kernel without huge pages change nothing.
void AdviseHugePages(void* data, std::size_t size);

}  // namespace engine
