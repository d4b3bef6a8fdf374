/*
 * Keeps one replaceable reader function for the whole process and passes picture bytes to it.
 */
#include "content/catalogue/PictureContainerReader.h"

#include <utility>

#include "engine/core/log.h"

namespace {

// A function-local static is built on first use, so installing a reader does not depend on the
// order of static initialisation.
PictureContainerReader::Reader& Installed() {
  static PictureContainerReader::Reader reader;
  return reader;
}

}  // namespace

void PictureContainerReader::Install(Reader reader) { Installed() = std::move(reader); }

bool PictureContainerReader::IsInstalled() { return static_cast<bool>(Installed()); }

LV_ImageDataPtr PictureContainerReader::Read(std::vector<std::uint8_t>& bytes) {
  const Reader& reader = Installed();
  if (!reader) {
    LOG_ERROR("PictureContainerReader: no picture reader is installed; the file is not read");
    return nullptr;
  }
  return reader(bytes);
}
