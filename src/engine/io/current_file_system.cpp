/*
 * Holds the process-wide file system behind a mutex, falling back to the real one while none, or
 * null, is set. The returned reference owns nothing, so it must not outlive a replacement.
 */
#include <atomic>
#include <mutex>

#include "engine/io/file_system.h"

namespace engine {
namespace {

std::mutex g_mutex;
std::shared_ptr<FileSystem> g_current;

}  // namespace

FileSystem& CurrentFileSystem() {
  static const std::shared_ptr<FileSystem> real = MakeRealFileSystem();
  std::lock_guard lock(g_mutex);
  return g_current ? *g_current : *real;
}

void SetFileSystem(std::shared_ptr<FileSystem> fs) {
  std::lock_guard lock(g_mutex);
  g_current = std::move(fs);
}

}  // namespace engine
