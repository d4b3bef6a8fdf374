/*
 * Serves local reads with two pools of workers, one for bytes and one for textures, each with its
 * own waiting queue and running list. A load call first tries to join a request with the same
 * address and otherwise queues a new one. On each step a worker takes a request through TakeNext,
 * polls it, then removes it from the running list and calls Finish. Texture requests pass through
 * an extra decoding phase between the read and Finish. All the lists are touched without locks, so
 * every step and call must stay on one thread.
 */
#include "storage/LV_FileLoader.h"

#include <algorithm>

#include "engine/core/time.h"
#include "engine/io/roots.h"
#include "engine/net/web_request.h"
#include "engine/render/texture2d.h"
#include "storage/FileUtil.h"

// A worker serves one request at a time. Idle: take the head of its queue (dropping aborted ones). Reading: poll
// the read each frame. Resting: the frame after a request finished, before the next is taken.
template <class Pull>
struct LV_FileLoader::Worker {
  enum class State { Idle, Reading, Resting };
  State state = State::Idle;
  std::shared_ptr<Pull> request;
  // Set from the start of the read until it has ended; a null value while Reading means the read
  // has not begun or, for textures, is already over.
  std::unique_ptr<engine::net::WebRequest> read;
  // True between the two steps a bundle request takes.
  bool bundleOpening = false;
  std::shared_ptr<LV_TextureDecoder::Job> decoding;
};

// Workers exist from construction, so Tick works on a loader whose OnInit never ran.
LV_FileLoader::LV_FileLoader() {
  for (int i = 0; i < kFileWorkerCount; ++i) fileWorkers_.push_back(std::make_unique<Worker<LV_FileLoadPull>>());
  for (int i = 0; i < kTextureWorkerCount; ++i) textureWorkers_.push_back(std::make_unique<Worker<LV_ImgLoadPull>>());
}

LV_FileLoader::~LV_FileLoader() = default;

void LV_FileLoader::OnInit() {
  // Byte-file routines are started before texture routines, matching the order in Tick.
  for (std::size_t i = 0; i < fileWorkers_.size(); ++i) StartRoutine(FileWorkerRoutine(i));
  for (std::size_t i = 0; i < textureWorkers_.size(); ++i) StartRoutine(TextureWorkerRoutine(i));
}

engine::Routine LV_FileLoader::FileWorkerRoutine(std::size_t index) {
  for (;;) {
    StepFileWorker(*fileWorkers_[index], static_cast<float>(engine::Time::Game()));
    co_yield engine::NextFrame{};
  }
}

engine::Routine LV_FileLoader::TextureWorkerRoutine(std::size_t index) {
  for (;;) {
    StepTextureWorker(*textureWorkers_[index], static_cast<float>(engine::Time::Game()));
    co_yield engine::NextFrame{};
  }
}

std::string LV_FileLoader::ToAddress(const std::string& path, LV_FilePathType pathType) {
  switch (pathType) {
    case LV_FilePathType::www_StreamingAssets_sub:
      // Only the caller's part is encoded here; the base is put in front as it is.
      return FileUtil::GetStreamingAssetsPathForWWW() + FileUtil::EncodePath(path);
    case LV_FilePathType::www_Persistent_sub: return FileUtil::ToFileUrl(engine::Roots::PrivateData() + "/" + path);
    case LV_FilePathType::www_Persistent_full: return FileUtil::ToFileUrl(path);
    default: return path;
  }
}

template <class Pull>
void LV_FileLoader::Queue(LV_Queue<std::shared_ptr<Pull>>& queue, std::shared_ptr<Pull> request) {
  switch (request->priority()) {
    // High goes ahead of the first Normal request: with Top, High, Normal, Normal waiting it is
    // inserted at index 2, behind the earlier High. With no Normal waiting it goes to the end.
    case LV_LoadSort::High:
      for (std::size_t i = 0; i < queue.Count(); ++i) {
        if (queue[i]->priority() == LV_LoadSort::Normal) {
          queue.Insert(i, std::move(request));
          return;
        }
      }
      queue.Enqueue(std::move(request));
      return;
    case LV_LoadSort::Top:
    // Each one goes to the very front, so of two waiting Top requests the later is served first.
    case LV_LoadSort::Independent: queue.InsertToFirst(std::move(request)); return;
    default: queue.Enqueue(std::move(request)); return;
  }
}

template <class Pull, class Listener>
std::shared_ptr<Pull> LV_FileLoader::Join(std::vector<std::shared_ptr<Pull>>& running,
                                          LV_Queue<std::shared_ptr<Pull>>& queue, const std::string& address,
                                          const Listener& onFinish, const LV_ProgressListener& onProgress) {
  // Requests match on the address alone. The joined request keeps its own priority and, for
  // textures, its own markNonReadable and isBundle.
  auto same = [&](const std::shared_ptr<Pull>& r) { return r->filePath() == address; };
  auto found = std::find_if(running.begin(), running.end(), same);
  std::shared_ptr<Pull> joined = found != running.end() ? *found : queue.Find(same);
  if (!joined) return nullptr;
  // A request its users gave up but which is still listed is revived for this caller; a live one
  // just gains a user.
  if (joined->isAbort()) {
    joined->Restore();
  } else {
    joined->IncreaseReferenceCount();
  }
  joined->AddFinishListener(onFinish);
  joined->AddProgressListener(onProgress);
  return joined;
}

std::shared_ptr<LV_FileLoadPull> LV_FileLoader::LoadFile(const std::string& path, LV_FilePathType pathType,
                                                         LV_LoadSort priority, const LV_FileLoadListener& onFinish,
                                                         const LV_ProgressListener& onProgress) {
  // Built before the search because its filePath() is the key to join on; when a match is found,
  // this object is dropped.
  auto request = std::make_shared<LV_FileLoadPull>(path, pathType, priority);
  if (auto joined = Join(m_CurrentFileLoadRequestList, m_FileLoadQueue, request->filePath(), onFinish, onProgress)) {
    return joined;
  }
  request->AddFinishListener(onFinish);
  request->AddProgressListener(onProgress);
  Queue(m_FileLoadQueue, request);
  return request;
}

std::shared_ptr<LV_ImgLoadPull> LV_FileLoader::LoadTexture(const std::string& path, LV_FilePathType pathType,
                                                           LV_LoadSort priority, bool markNonReadable, bool isBundle,
                                                           const LV_ImgLoadListener& onFinish,
                                                           const LV_ProgressListener& onProgress) {
  auto request = std::make_shared<LV_ImgLoadPull>(path, pathType, priority, markNonReadable, isBundle);
  if (auto joined =
          Join(m_CurrentTextureLoadRequestList, m_TextureLoadQueue, request->filePath(), onFinish, onProgress)) {
    return joined;
  }
  request->AddFinishListener(onFinish);
  request->AddProgressListener(onProgress);
  Queue(m_TextureLoadQueue, request);
  return request;
}

void LV_FileLoader::AbortLoadRequest(const std::string& srcPath) {
  // Compares the path as the caller gave it, not the address that Join compares.
  auto same = [&](const auto& r) { return r->srcPath() == srcPath; };
  if (auto texture = m_TextureLoadQueue.Find(same)) {
    texture->Abort();
  } else if (auto file = m_FileLoadQueue.Find(same)) {
    file->Abort();
  }
}

void LV_FileLoader::Tick(float now) {
  for (auto& w : fileWorkers_) StepFileWorker(*w, now);
  for (auto& w : textureWorkers_) StepTextureWorker(*w, now);
}

namespace {

template <class Pull, class W>
bool TakeNext(LV_Queue<std::shared_ptr<Pull>>& queue, std::vector<std::shared_ptr<Pull>>& running, W& w, float now) {
  // Resting lasts until the next step: a worker that finishes in frame 10 takes its next request
  // in frame 11 at the earliest.
  if (w.state == W::State::Resting) w.state = W::State::Idle;
  // A worker already holding a request goes on with it. The result is true whenever the worker has
  // a request to work on, false when it found none.
  if (w.state != W::State::Idle) return true;
  while (queue.Count() > 0) {
    auto next = queue.Dequeue();
    if (next->isAbort()) continue;  // given up while waiting: never read, never told
    running.push_back(next);
    next->MarkStarted(now);
    w.request = std::move(next);
    w.state = W::State::Reading;
    return true;
  }
  return false;
}

// Polls the read; true once it has ended (done, failed, or the request was given up meanwhile).
template <class W>
bool ReadEnded(W& w) {
  if (w.read && !w.read->IsDone() && !w.read->Error()) {
    // Listeners may react to progress, so the abort flag is read after this call and ends the read
    // in the same frame.
    w.request->OnTick(w.read->DownloadProgress());
    if (!w.request->isAbort() && !w.read->IsDone()) return false;
  }
  return true;
}

template <class Pull>
void Unlist(std::vector<std::shared_ptr<Pull>>& running, const std::shared_ptr<Pull>& request) {
  running.erase(std::remove(running.begin(), running.end(), request), running.end());
}

}  // namespace

void LV_FileLoader::StepFileWorker(Worker<LV_FileLoadPull>& w, float now) {
  if (!TakeNext(m_FileLoadQueue, m_CurrentFileLoadRequestList, w, now)) return;
  if (!w.read) {
    w.read = engine::net::WebRequest::Get(w.request->filePath());
    w.read->Send();
  }
  if (!ReadEnded(w)) return;

  std::optional<engine::Bytes> bytes;
  std::optional<std::string> error = w.read->Error();
  // A request given up in mid-read has neither bytes nor an error at this point and reaches Finish
  // with both empty.
  if (!error && w.read->IsDone()) bytes = w.read->TakeBytes();
  w.read.reset();
  // The request is unlisted and the worker released before Finish, so a listener that loads the
  // same address again gets a new read instead of joining the finished one.
  auto request = std::move(w.request);
  Unlist(m_CurrentFileLoadRequestList, request);
  w.state = Worker<LV_FileLoadPull>::State::Resting;
  request->Finish(std::move(bytes), std::move(error));
}

// An image request moves through reading, decoding and finishing over several steps. It stays in
// the running list throughout, so callers can still join it while its pixels are being decoded.
void LV_FileLoader::StepTextureWorker(Worker<LV_ImgLoadPull>& w, float now) {
  if (!TakeNext(m_TextureLoadQueue, m_CurrentTextureLoadRequestList, w, now)) return;

  std::shared_ptr<engine::Texture2D> texture;
  std::optional<std::string> error;
  if (w.request->isBundle()) {
    // No asset bundle ships with this build: opening one takes a frame and yields no bundle.
    if (!w.bundleOpening) {
      w.bundleOpening = true;
      return;
    }
    w.bundleOpening = false;
    error = kBundleLoadError;
  } else if (w.decoding) {
    // The file was read; its pixels are being decoded off the main thread.
    if (!w.request->isAbort() && !w.decoding->done.load(std::memory_order_acquire)) return;
    // A request given up during decoding does not wait for the job and finishes with no texture
    // and no error.
    if (!w.request->isAbort()) {
      texture = LV_TextureDecoder::MakeTexture(*w.decoding, w.request->textureName(), w.request->markNonReadable(),
                                               w.request->filePath());
      if (!texture) error = kTextureDecodeError;
    }
    w.decoding.reset();
  } else {
    if (!w.read) {
      w.read = engine::net::WebRequest::Get(w.request->filePath());
      w.read->Send();
    }
    if (!ReadEnded(w)) return;
    error = w.read->Error();
    const bool read = !error && w.read->IsDone() && !w.request->isAbort();
    // From the next step on, the set job selects the decoding branch above. A failed or given-up
    // read starts no job and falls through to Finish at once.
    if (read) w.decoding = decoder_.Decode(w.read->TakeBytes());
    w.read.reset();
    if (read) return;
  }
  auto request = std::move(w.request);
  Unlist(m_CurrentTextureLoadRequestList, request);
  w.state = Worker<LV_ImgLoadPull>::State::Resting;
  request->Finish(std::move(texture), std::move(error));
}
