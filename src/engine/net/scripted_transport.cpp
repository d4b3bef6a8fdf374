/*
 * Answers transfers from prepared scripts, driven by publishes instead of real traffic. Start
 * queues a transfer at frame 0, and each OnPublish raises its frame by one and plays that step of
 * the script into the Transfer. Finished transfers are dropped at the end of the pass, cancelled
 * ones at once.
 */
#include "engine/net/scripted_transport.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include "engine/net/net_errors.h"

namespace engine::net {
namespace {

void ReadFileWhole(Transfer& transfer) {
  std::ifstream in(transfer.Spec().file_path, std::ios::binary);
  if (!in) {
    transfer.Finish(std::string(errors::kFileNotFound));
    return;
  }
  std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  transfer.SetContentLength(static_cast<int64_t>(data.size()));
  // Append also returns false for a body over the cap, so a large file fails with the same error
  // as a large response.
  if (!transfer.Append(data.data(), data.size())) {
    transfer.Finish(std::string(errors::kTooLarge));
    return;
  }
  transfer.Finish({});
}

}  // namespace

int ScriptedTransport::RequestCount(const std::string& url) const {
  auto it = counts_.find(url);
  return it == counts_.end() ? 0 : it->second;
}

size_t ScriptedTransport::OpenTransfers() const { return running_.size(); }

void ScriptedTransport::Start(std::shared_ptr<Transfer> transfer) {
  // A file read has no URL in its spec, so it is counted under its decoded path; RequestCount
  // needs that path as its key.
  ++counts_[transfer->IsFile() ? transfer->Spec().file_path : transfer->Spec().url];
  running_.push_back(Running{std::move(transfer), 0});
}

void ScriptedTransport::Cancel(const std::shared_ptr<Transfer>& transfer) {
  transfer->RequestCancel();
  // Marks the transfer finished before dropping it, so a holder of the shared pointer sees it
  // ended; if it had finished earlier, this changes nothing.
  transfer->Finish(std::string(errors::kAborted));
  running_.erase(
      std::remove_if(running_.begin(), running_.end(), [&](const Running& r) { return r.transfer == transfer; }),
      running_.end());
}

void ScriptedTransport::OnPublish() {
  for (auto& run : running_) {
    Transfer& t = *run.transfer;
    const int frame = ++run.frame;
    if (t.IsFile()) {
      ReadFileWhole(t);
      continue;
    }
    auto it = scripts_.find(t.Spec().url);
    if (it == scripts_.end()) {
      t.Finish(std::string(errors::kCannotConnect));
      continue;
    }
    const Answer& a = it->second;
    // Stays in running_ on every publish until Cancel removes it, which lets a request run into
    // its time-out.
    if (a.never) continue;
    // Checked before this frame's chunk, so an error at frame 2 of a three-chunk answer leaves the
    // first chunk delivered and the other two unsent.
    if (a.error_at && a.error_at->first == frame) {
      t.Finish(a.error_at->second);
      continue;
    }
    if (frame == 1) {
      t.BeginResponse(a.status, a.reason);
      for (const auto& [name, value] : a.headers) t.AddHeader(name, value);
      if (a.send_length) {
        size_t total = 0;
        for (const auto& c : a.chunks) total += c.size();
        t.SetContentLength(static_cast<int64_t>(total));
      }
    }
    size_t index = static_cast<size_t>(frame - 1);
    if (index < a.chunks.size() && !t.Append(a.chunks[index].data(), a.chunks[index].size())) {
      t.Finish(std::string(errors::kTooLarge));
      continue;
    }
    // Finishes with the last chunk, or at frame 1 when there are none, unless an error is still to
    // come. With two chunks and an error at frame 4, frame 3 delivers nothing and frame 4 fails.
    if (index + 1 >= a.chunks.size() && !(a.error_at && a.error_at->first > frame)) t.Finish({});
  }
  running_.erase(
      std::remove_if(running_.begin(), running_.end(), [](const Running& r) { return r.transfer->Finished(); }),
      running_.end());
}

}  // namespace engine::net
