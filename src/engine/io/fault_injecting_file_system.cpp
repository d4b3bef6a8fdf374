/*
 * Wraps a base file system and makes chosen writes, renames and syncs fail, or makes all changes
 * fail from a chosen point on. A counted operation calls Before, which counts it and may refuse
 * it, then the base, then After, which may switch on the crashed state. That state is never
 * cleared. The mutex guards the counters but isn't held during the base call.
 */
#include "engine/io/fault_injecting_file_system.h"

namespace engine {
namespace {
const IoStatus kCrash{"simulated crash"};
const IoStatus kFault{"injected fault"};
}  // namespace

FaultInjectingFileSystem::FaultInjectingFileSystem(std::shared_ptr<FileSystem> base) : base_(std::move(base)) {}

void FaultInjectingFileSystem::FailNth(Op op, int n) {
  std::lock_guard lock(mutex_);
  // The number is relative to the operations already counted: after three writes, n = 2 makes the
  // fifth one fail. A later call for the same kind replaces the earlier setting.
  fail_at_[op] = counts_[op] + n;
}

void FaultInjectingFileSystem::CrashAfter(Op op, int n) {
  std::lock_guard lock(mutex_);
  crash_after_[op] = counts_[op] + n;
}

bool FaultInjectingFileSystem::crashed() const {
  std::lock_guard lock(mutex_);
  return crashed_;
}

int FaultInjectingFileSystem::count(Op op) const {
  std::lock_guard lock(mutex_);
  const auto it = counts_.find(op);
  return it == counts_.end() ? 0 : it->second;
}

// For changes that have no Op of their own: they fail after a crash but are not counted.
std::optional<IoStatus> FaultInjectingFileSystem::CrashedStatus() const {
  std::lock_guard lock(mutex_);
  if (crashed_) return kCrash;
  return std::nullopt;
}

// A refused operation still counts, except after a crash, when the counters stand still.
std::optional<IoStatus> FaultInjectingFileSystem::Before(Op op) {
  std::lock_guard lock(mutex_);
  if (crashed_) return kCrash;
  const int n = ++counts_[op];
  const auto it = fail_at_.find(op);
  // Equality makes the fault strike once; the next operation of that kind has a higher number and
  // passes.
  if (it != fail_at_.end() && it->second == n) return kFault;
  return std::nullopt;
}

void FaultInjectingFileSystem::After(Op op) {
  std::lock_guard lock(mutex_);
  const auto it = crash_after_.find(op);
  // The operation that reaches the limit has already been done and reports its real status; only
  // later ones see the crash.
  if (it != crash_after_.end() && counts_[op] >= it->second) crashed_ = true;
}

// Reading calls go straight to the base even after a crash, so a test can inspect what was left on
// disk.
std::optional<FileStat> FaultInjectingFileSystem::Stat(const std::string& path, std::string* error) {
  return base_->Stat(path, error);
}
std::optional<FileStat> FaultInjectingFileSystem::LStat(const std::string& path) { return base_->LStat(path); }
IoStatus FaultInjectingFileSystem::Read(const std::string& path, std::size_t max_bytes,
                                        std::vector<std::uint8_t>& out) {
  return base_->Read(path, max_bytes, out);
}

IoStatus FaultInjectingFileSystem::Write(const std::string& path, std::span<const std::uint8_t> data, bool sync) {
  if (auto injected = Before(Op::Write)) return *injected;
  // The file's own fsync counts as a sync: a failed one leaves the data written but not flushed.
  if (sync) {
    // A synced write counts as one Write and one Sync, so a save that writes with sync and then
    // syncs its folder reaches Sync number 2.
    if (auto injected = Before(Op::Sync)) {
      // The caller gets the injected failure, not the status of this unsynced write.
      base_->Write(path, data, false);
      After(Op::Write);
      return *injected;
    }
  }
  IoStatus status = base_->Write(path, data, sync);
  After(Op::Write);
  if (sync) After(Op::Sync);
  return status;
}

IoStatus FaultInjectingFileSystem::Rename(const std::string& from, const std::string& to) {
  if (auto injected = Before(Op::Rename)) return *injected;
  IoStatus status = base_->Rename(from, to);
  After(Op::Rename);
  return status;
}

IoStatus FaultInjectingFileSystem::SyncFolder(const std::string& dir) {
  if (auto injected = Before(Op::Sync)) return *injected;
  IoStatus status = base_->SyncFolder(dir);
  After(Op::Sync);
  return status;
}

IoStatus FaultInjectingFileSystem::RemoveFile(const std::string& path) {
  // The crash is checked before the base is called, so cleanup after it leaves the files in place.
  if (auto crash = CrashedStatus()) return *crash;
  return base_->RemoveFile(path);
}
IoStatus FaultInjectingFileSystem::RemoveFolder(const std::string& path) {
  if (auto crash = CrashedStatus()) return *crash;
  return base_->RemoveFolder(path);
}
IoStatus FaultInjectingFileSystem::MakeFolder(const std::string& path) {
  if (auto crash = CrashedStatus()) return *crash;
  return base_->MakeFolder(path);
}
IoStatus FaultInjectingFileSystem::ListFolder(const std::string& path, std::vector<DirEntry>& out) {
  return base_->ListFolder(path, out);
}
std::optional<std::string> FaultInjectingFileSystem::RealPath(const std::string& path) { return base_->RealPath(path); }

}  // namespace engine
