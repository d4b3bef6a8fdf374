#pragma once

#include <atomic>
#include <deque>
#include <memory>
#include <string>

#include "engine/core/monitor.h"
#include "engine/core/worker_thread.h"
#include "engine/io/codec/base64.h"
#include "engine/render/image_codec.h"

namespace engine {
class Texture2D;
}

// Decodes the image files the loader reads on one background thread, so that a large picture never stalls a
// frame; the texture itself is made on the main thread from the decoded pixels. The thread starts with the first
// job and stops (after the job it is on) when the decoder goes.
class LV_TextureDecoder {
 public:
  struct Job {
    engine::Bytes bytes;
    engine::DecodeResult result;  // valid once done
    std::atomic<bool> done{false};
  };

  LV_TextureDecoder() = default;
  ~LV_TextureDecoder();
  LV_TextureDecoder(const LV_TextureDecoder&) = delete;
  LV_TextureDecoder& operator=(const LV_TextureDecoder&) = delete;

  // Any thread.
  std::shared_ptr<Job> Decode(engine::Bytes bytes);

  // Main thread, for a done job: the texture (named, without a CPU copy when markNonReadable), or null when the
  // file could not be decoded (logged as a warning naming the file).
  static std::shared_ptr<engine::Texture2D> MakeTexture(const Job& job, const std::string& name, bool markNonReadable,
                                                        const std::string& address);

 private:
  void Loop(std::stop_token stop);

  engine::Monitor monitor_;
  std::deque<std::shared_ptr<Job>> jobs_;  // under monitor_
  std::unique_ptr<engine::WorkerThread> thread_;
};
