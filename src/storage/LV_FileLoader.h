#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/routine.h"
#include "framework/SceneSingleton.h"
#include "storage/LV_ALoadPull.h"
#include "storage/LV_Queue.h"
#include "storage/LV_TextureDecoder.h"

namespace engine::net {
class WebRequest;
}

// Reads files from the device without blocking a frame: a file's bytes, or a texture. Requests wait in two
// priority queues and are served by 2 byte-file workers and 5 texture workers, each a waiting routine of the
// loader resumed once per frame on the main thread (byte-file workers first). The loader is a scene singleton
// kept across scene changes: `LV_FileLoader::Instance()->LoadFile(...)`. Requests for the same address are joined: one
// read serves every caller, and a request that all its users gave up before a worker took it is never read and its
// listeners never hear of it.
//
// Image files are decoded on a background thread (LV_TextureDecoder) and become textures on the main thread.
// Addresses are file URLs with each path segment percent-encoded, so any name the storage layer accepts reads
// exactly its own file. Main thread only, no locks.
class LV_FileLoader : public SceneSingleton<LV_FileLoader> {
 public:
  static constexpr int kFileWorkerCount = 2;
  static constexpr int kTextureWorkerCount = 5;
  static constexpr const char* kBundleLoadError = "AssetBundle Load Error!";
  static constexpr const char* kTextureDecodeError = "Texture decode failed";

  LV_FileLoader();
  ~LV_FileLoader() override;

  // The address read for a caller's path:
  //   www_StreamingAssets_sub  FileUtil::GetStreamingAssetsPathForWWW() + path
  //   www_Persistent_sub       "file://" + the private data folder + "/" + path
  //   www_Persistent_full      "file://" + path
  //   Persistent_full (and any other value): the path unchanged
  static std::string ToAddress(const std::string& path, LV_FilePathType pathType);

  // Asks for a file's bytes; answers the request that will serve it (a joined one when the address is already
  // being read or waiting). onFinish gets the request: its bytes are none and its error set on failure.
  std::shared_ptr<LV_FileLoadPull> LoadFile(const std::string& path, LV_FilePathType pathType, LV_LoadSort priority,
                                            const LV_FileLoadListener& onFinish,
                                            const LV_ProgressListener& onProgress = {});
  std::shared_ptr<LV_ImgLoadPull> LoadTexture(const std::string& path, LV_FilePathType pathType, LV_LoadSort priority,
                                              bool markNonReadable, bool isBundle, const LV_ImgLoadListener& onFinish,
                                              const LV_ProgressListener& onProgress = {});
  // Takes one user from the first waiting request whose source path is srcPath: the texture queue first, the
  // byte-file queue only when no waiting texture request matches. Requests being read are not looked at.
  void AbortLoadRequest(const std::string& srcPath);

  // One frame of every worker, byte-file workers first; now is the frame clock in seconds. The singleton's
  // routines do this every frame; a loader that is not the singleton is only advanced by calls of Tick.
  void Tick(float now);

  const LV_Queue<std::shared_ptr<LV_FileLoadPull>>& fileLoadQueue() const { return m_FileLoadQueue; }
  const LV_Queue<std::shared_ptr<LV_ImgLoadPull>>& textureLoadQueue() const { return m_TextureLoadQueue; }
  const std::vector<std::shared_ptr<LV_FileLoadPull>>& currentFileLoadRequests() const {
    return m_CurrentFileLoadRequestList;
  }
  const std::vector<std::shared_ptr<LV_ImgLoadPull>>& currentTextureLoadRequests() const {
    return m_CurrentTextureLoadRequestList;
  }

 protected:
  // Starts the workers' routines.
  void OnInit() override;

 private:
  template <class Pull>
  struct Worker;
  engine::Routine FileWorkerRoutine(std::size_t index);
  engine::Routine TextureWorkerRoutine(std::size_t index);
  template <class Pull>
  static void Queue(LV_Queue<std::shared_ptr<Pull>>& queue, std::shared_ptr<Pull> request);
  template <class Pull, class Listener>
  static std::shared_ptr<Pull> Join(std::vector<std::shared_ptr<Pull>>& running, LV_Queue<std::shared_ptr<Pull>>& queue,
                                    const std::string& address, const Listener& onFinish,
                                    const LV_ProgressListener& onProgress);

  void StepFileWorker(Worker<LV_FileLoadPull>& w, float now);
  void StepTextureWorker(Worker<LV_ImgLoadPull>& w, float now);

  LV_Queue<std::shared_ptr<LV_FileLoadPull>> m_FileLoadQueue;
  LV_Queue<std::shared_ptr<LV_ImgLoadPull>> m_TextureLoadQueue;
  std::vector<std::shared_ptr<LV_FileLoadPull>> m_CurrentFileLoadRequestList;
  std::vector<std::shared_ptr<LV_ImgLoadPull>> m_CurrentTextureLoadRequestList;
  std::vector<std::unique_ptr<Worker<LV_FileLoadPull>>> fileWorkers_;
  std::vector<std::unique_ptr<Worker<LV_ImgLoadPull>>> textureWorkers_;
  LV_TextureDecoder decoder_;
};
