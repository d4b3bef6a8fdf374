/*
 * Turns a share into two files, the item and its JSON record, and then answers with a configured
 * outcome. ShareFile and ShareBytes both end in Place, which tells them apart by whether the bytes
 * pointer is null. The setting decides only the answer: the files are written for every outcome,
 * and a failed write overrides the setting. The mutex guards the setting and the last path, and
 * also keeps numbering and writing together.
 */
#include "platform/share_sheet.h"

#include <charconv>
#include <cstdio>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/io/files.h"
#include "engine/io/roots.h"
#include "platform/deliver.h"
#include "platform/photo_album.h"

namespace platform {
namespace {

namespace files = engine::files;

// The number after which the next item goes: the highest "NNN_" already in the outbox.
int HighestNumber(const std::string& folder) {
  int highest = 0;
  for (const std::string& name : files::List(folder)) {
    int n = 0;
    // "007_a.png" parses to 7 and stops at the underscore, so it counts; "7a.png" and a number too
    // big for an int do not. An item and its record share a number, and an empty folder gives 0,
    // so numbering starts at 001.
    auto [ptr, ec] = std::from_chars(name.data(), name.data() + name.size(), n);
    if (ec == std::errc() && ptr != name.data() && *ptr == '_') highest = std::max(highest, n);
  }
  return highest;
}

const char* OutcomeName(ShareSheet::Outcome o) {
  switch (o) {
    case ShareSheet::Outcome::Shared: return "shared";
    case ShareSheet::Outcome::NotShared: return "not shared";
    case ShareSheet::Outcome::Failed: return "failed";
    case ShareSheet::Outcome::Silence: return "no answer";
  }
  return "failed";
}

}  // namespace

// Matches exactly, case included. These spellings differ from the log's in OutcomeName
// ("not-shared" against "not shared"), so logged text cannot be fed back here.
std::optional<ShareSheet::Outcome> ParseShareOutcome(const std::string& text) {
  if (text == "shared") return ShareSheet::Outcome::Shared;
  if (text == "not-shared") return ShareSheet::Outcome::NotShared;
  if (text == "failed") return ShareSheet::Outcome::Failed;
  if (text == "silence") return ShareSheet::Outcome::Silence;
  return std::nullopt;
}

ShareSheet& ShareSheet::Get() {
  static ShareSheet sheet;
  return sheet;
}

std::string ShareSheet::OutboxFolder() { return files::Join(engine::Roots::PrivateData(), kOutboxFolderName); }

void ShareSheet::SetOutcome(Outcome outcome) {
  std::lock_guard lock(mutex_);
  outcome_ = outcome;
}

ShareSheet::Outcome ShareSheet::GetOutcome() const {
  std::lock_guard lock(mutex_);
  return outcome_;
}

std::string ShareSheet::LastShared() const {
  std::lock_guard lock(mutex_);
  return last_;
}

void ShareSheet::Reset() {
  // The outbox files stay, so numbering goes on from them after a reset.
  std::lock_guard lock(mutex_);
  outcome_ = Outcome::Shared;
  last_.clear();
}

void ShareSheet::ShareFile(const std::string& kind, const std::string& path, const std::string& subject,
                           const std::string& text, Done done) {
  Place(kind, files::FileName(path), nullptr, path, subject, text, std::move(done));
}

void ShareSheet::ShareBytes(const std::string& kind, const std::string& name, const std::vector<std::uint8_t>& bytes,
                            const std::string& subject, const std::string& text, Done done) {
  Place(kind, name, &bytes, {}, subject, text, std::move(done));
}

void ShareSheet::Place(const std::string& kind, const std::string& name, const std::vector<std::uint8_t>* bytes,
                       const std::string& source, const std::string& subject, const std::string& text, Done done) {
  // Read before the lock below, because GetOutcome takes the same mutex.
  Outcome outcome = GetOutcome();
  const std::string folder = OutboxFolder();
  const std::string safe = AlbumSafeName(name, kind == "video" ? "video.mp4" : "picture.png");
  std::string placed;
  // Nothing is made, not even the outbox, for a share that has nothing to place.
  bool ok = (bytes ? !bytes->empty() : !source.empty() && files::Exists(source)) && files::CreateDirectories(folder);
  if (ok) {
    // Held from the folder scan to the last write, so two shares at once in this process cannot
    // pick the same number.
    std::lock_guard lock(mutex_);
    char number[16];
    std::snprintf(number, sizeof number, "%03d_", HighestNumber(folder) + 1);
    placed = files::Join(folder, number + safe);
    if (bytes) ok = !bytes->empty() && files::WriteDurable(placed, *bytes);
    else ok = !source.empty() && files::Exists(source) && files::Copy(source, placed);
    if (ok) {
      nlohmann::ordered_json record = {{"kind", kind}, {"path", placed}, {"subject", subject}, {"text", text}};
      ok = files::WriteDurableText(placed + ".json", record.dump(2) + "\n");
    }
    if (ok) last_ = placed;
    else (void)files::DeleteFile(placed);
  }
  if (!ok) {
    LOG_WARNING("share sheet: nothing to share for " + (bytes ? name : source));
    outcome = Outcome::Failed;  // the sheet never opened: no setting hides that
  } else {
    LOG_INFO("share sheet: " + kind + " " + placed + " (" + OutcomeName(outcome) + ")");
  }
  // Silence means done is never called, so a caller must not rely on an answer. A share that
  // failed has become Failed by now and does answer.
  if (outcome == Outcome::Silence || !done) return;
  DeliverLater([done = std::move(done), outcome] { done(outcome); });
}

}  // namespace platform
