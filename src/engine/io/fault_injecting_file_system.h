#pragma once

#include <map>
#include <memory>
#include <mutex>

#include "engine/io/file_system.h"

namespace engine {

// A file system that fails chosen operations, for tests of saves and downloads. It passes everything to a base
// (the real one by default). Counting starts at 1 with each kind of operation.
//   FailNth(Op::Write, 2)   the second write fails ("injected fault"), later ones work;
//   CrashAfter(Op::Rename, 1) the first rename is done, then every later change fails ("simulated crash"),
//   so the disk is left as a killed process would leave it.
class FaultInjectingFileSystem final : public FileSystem {
 public:
  enum class Op { Write, Rename, Sync };

  explicit FaultInjectingFileSystem(std::shared_ptr<FileSystem> base = MakeRealFileSystem());

  void FailNth(Op op, int n);
  void CrashAfter(Op op, int n);
  bool crashed() const;
  int count(Op op) const;

  std::optional<FileStat> Stat(const std::string& path, std::string* error) override;
  std::optional<FileStat> LStat(const std::string& path) override;
  IoStatus Read(const std::string& path, std::size_t max_bytes, std::vector<std::uint8_t>& out) override;
  IoStatus Write(const std::string& path, std::span<const std::uint8_t> data, bool sync) override;
  IoStatus Rename(const std::string& from, const std::string& to) override;
  IoStatus SyncFolder(const std::string& dir) override;
  IoStatus RemoveFile(const std::string& path) override;
  IoStatus RemoveFolder(const std::string& path) override;
  IoStatus MakeFolder(const std::string& path) override;
  IoStatus ListFolder(const std::string& path, std::vector<DirEntry>& out) override;
  std::optional<std::string> RealPath(const std::string& path) override;

 private:
  // Counts one operation of a kind; gives the injected failure, if any.
  std::optional<IoStatus> Before(Op op);
  void After(Op op);
  std::optional<IoStatus> CrashedStatus() const;

  std::shared_ptr<FileSystem> base_;
  mutable std::mutex mutex_;
  std::map<Op, int> counts_, fail_at_, crash_after_;
  bool crashed_ = false;
};

}  // namespace engine
