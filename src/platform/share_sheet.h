#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// The phone's system share sheet on Linux: what would be handed to another app goes into an outbox in the private
// data folder instead, "<data>/_share_outbox/NNN_<name>" (a copy of the file, or the given bytes) beside
// "NNN_<name>.json" {kind, path, subject, text}, NNN counting up from the highest number already there. The sheet's
// answer is a setting (shared by default; not shared, failed, or no answer at all) and arrives on the main thread
// a frame later; one log line names the file. A file that cannot be read or written answers failed.
class ShareSheet {
 public:
  enum class Outcome { Shared, NotShared, Failed, Silence };
  using Done = std::function<void(Outcome)>;
  static constexpr const char* kOutboxFolderName = "_share_outbox";

  static ShareSheet& Get();

  // kind: "picture" or "video"; the file is copied under its own name.
  void ShareFile(const std::string& kind, const std::string& path, const std::string& subject, const std::string& text,
                 Done done);
  // The bytes written as the file `name` (a texture's PNG).
  void ShareBytes(const std::string& kind, const std::string& name, const std::vector<std::uint8_t>& bytes,
                  const std::string& subject, const std::string& text, Done done);

  void SetOutcome(Outcome outcome);
  Outcome GetOutcome() const;
  // The outbox: "<data>/_share_outbox".
  static std::string OutboxFolder();
  // The path of the newest item placed (empty before any).
  std::string LastShared() const;
  // Back to the default outcome.
  void Reset();

 private:
  void Place(const std::string& kind, const std::string& name, const std::vector<std::uint8_t>* bytes,
             const std::string& source, const std::string& subject, const std::string& text, Done done);

  mutable std::mutex mutex_;
  Outcome outcome_ = Outcome::Shared;
  std::string last_;
};

// "shared", "not-shared", "failed", "silence"; none for anything else.
std::optional<ShareSheet::Outcome> ParseShareOutcome(const std::string& text);

}  // namespace platform
