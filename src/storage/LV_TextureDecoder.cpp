/*
 * Images are decoded off the main thread through a queue of shared jobs. Decode queues a job and
 * wakes Loop, Loop fills in the result and sets done, and whoever holds the job may then pass it
 * to MakeTexture. The monitor guards the queue and the late start of the thread, not the fields of
 * a job.
 */
#include "storage/LV_TextureDecoder.h"

#include "engine/core/log.h"
#include "engine/render/texture2d.h"
#include "storage/StorageName.h"

LV_TextureDecoder::~LV_TextureDecoder() {
  if (!thread_) return;
  // The stop is requested before the pulse so that a woken Loop finds it set. The lock is released
  // before the reset because Loop needs the monitor to get out of its wait.
  thread_->RequestStop();
  {
    std::lock_guard lock(monitor_);
    monitor_.PulseAll();
  }
  thread_.reset();
}

std::shared_ptr<LV_TextureDecoder::Job> LV_TextureDecoder::Decode(engine::Bytes bytes) {
  auto job = std::make_shared<Job>();
  job->bytes = std::move(bytes);
  std::lock_guard lock(monitor_);
  if (!thread_) {
    thread_ = std::make_unique<engine::WorkerThread>("LV_TextureDecoder", [this](std::stop_token s) { Loop(s); });
  }
  jobs_.push_back(job);
  monitor_.Pulse();
  return job;
}

void LV_TextureDecoder::Loop(std::stop_token stop) {
  while (!stop.stop_requested()) {
    std::shared_ptr<Job> job;
    {
      std::lock_guard lock(monitor_);
      if (jobs_.empty()) {
        monitor_.WaitFor(50);
        continue;
      }
      job = std::move(jobs_.front());
      jobs_.pop_front();
    }
    // Runs outside the lock, so Decode can queue more work meanwhile.
    job->result = engine::DecodeImage(job->bytes);
    // The swap gives back the memory of the encoded file, which clear() need not do.
    engine::Bytes().swap(job->bytes);
    // Stored last with release order: a thread that reads true with acquire order also sees the
    // finished result.
    job->done.store(true, std::memory_order_release);
  }
}

std::shared_ptr<engine::Texture2D> LV_TextureDecoder::MakeTexture(const Job& job, const std::string& name,
                                                                  bool markNonReadable, const std::string& address) {
  if (!job.result.ok()) {
    LOG_WARNING("LV_FileLoader: texture decode failed: " + StorageName::Printable(address) + ": " +
                StorageName::Printable(job.result.error));
    return nullptr;
  }
  const engine::DecodedImage& image = job.result.image;
  auto texture = engine::Texture2D::Create(image.width, image.height, image.format, false, name);
  if (!texture->LoadRawTextureData(image.pixels) || !texture->Apply(false, markNonReadable)) return nullptr;
  return texture;
}
