#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/io/codec/base64.h"
#include "storage/LV_Callback.h"
#include "storage/LV_FilePathType.h"
#include "storage/LV_LoadSort.h"

namespace engine {
class Texture2D;
}

using LV_ProgressListener = LV_Callback<float>;

// One request of the local file loader. Requests for the same address are joined: each asking caller adds a
// user (reference), and the request is given up (aborted) when its last user leaves. Main thread only.
class LV_ALoadPull {
 public:
  // The address is built now from the path type: see LV_FileLoader::ToAddress.
  LV_ALoadPull(std::string srcPath, LV_FilePathType pathType, LV_LoadSort priority);
  virtual ~LV_ALoadPull() = default;

  const std::string& srcPath() const { return m_SrcPath; }
  const std::string& filePath() const { return m_FilePath; }
  LV_LoadSort priority() const { return m_Priority; }
  bool isDone() const { return m_IsDone; }
  // None on success.
  const std::optional<std::string>& error() const { return m_Error; }
  bool isAbort() const { return m_IsAbort; }
  int referenceCount() const { return m_ReferenceCount; }
  float startTime() const { return m_StartTime; }
  float lastProgress() const { return m_LastProgress; }

  // Ignores a null listener and one already in the list.
  void AddProgressListener(const LV_ProgressListener& onProgress);
  // One user less; aborted when fewer than one remain.
  void Abort();
  void IncreaseReferenceCount() { ++m_ReferenceCount; }
  // Clears the aborted mark; a count of 0 or less becomes 1.
  void Restore();

  // Reader progress: stored, and told to the listeners only when it rises. Nothing once aborted or done.
  void OnTick(float p);
  // Tells the listeners p; with ignoreIfSame, not when p is about the last progress.
  void OnProgress(float p, bool ignoreIfSame);

  // Worker side.
  void MarkStarted(float time);

 protected:
  // Records the end; answers whether the listeners are to be told (not for an aborted request).
  bool FinishBase(std::optional<std::string> error);

 private:
  std::string m_SrcPath;
  std::string m_FilePath;
  LV_LoadSort m_Priority;
  bool m_IsDone = false;
  std::optional<std::string> m_Error;
  bool m_IsAbort = false;
  float m_StartTime = 0.f;
  float m_LastProgress = 0.f;
  int m_ReferenceCount = 1;
  std::vector<LV_ProgressListener> m_ProgressCallbackList;
};

class LV_FileLoadPull;
using LV_FileLoadListener = LV_Callback<const std::shared_ptr<LV_FileLoadPull>&>;

// A request for a file's bytes.
class LV_FileLoadPull : public LV_ALoadPull, public std::enable_shared_from_this<LV_FileLoadPull> {
 public:
  using LV_ALoadPull::LV_ALoadPull;
  // None on failure.
  const std::optional<engine::Bytes>& bytes() const { return m_Bytes; }
  std::optional<engine::Bytes> TakeBytes() { return std::move(m_Bytes); }
  void AddFinishListener(const LV_FileLoadListener& onFinish);
  void Finish(std::optional<engine::Bytes> bytes, std::optional<std::string> error);

 private:
  std::optional<engine::Bytes> m_Bytes;
  std::vector<LV_FileLoadListener> m_FinishCallbackList;
};

class LV_ImgLoadPull;
using LV_ImgLoadListener = LV_Callback<const std::shared_ptr<LV_ImgLoadPull>&>;

// A request for a texture: an image file, or a texture inside an asset bundle.
class LV_ImgLoadPull : public LV_ALoadPull, public std::enable_shared_from_this<LV_ImgLoadPull> {
 public:
  LV_ImgLoadPull(std::string srcPath, LV_FilePathType pathType, LV_LoadSort priority, bool markNonReadable,
                 bool isBundle);
  bool markNonReadable() const { return m_MarkNonReadable; }
  bool isBundle() const { return m_IsBundle; }
  // The source path's file name without extension: the texture's name inside a bundle.
  const std::string& textureName() const { return m_TextureName; }
  // Null on failure.
  const std::shared_ptr<engine::Texture2D>& texture() const { return m_Texture; }
  void AddFinishListener(const LV_ImgLoadListener& onFinish);
  void Finish(std::shared_ptr<engine::Texture2D> texture, std::optional<std::string> error);

 private:
  bool m_MarkNonReadable;
  bool m_IsBundle;
  std::string m_TextureName;
  std::shared_ptr<engine::Texture2D> m_Texture;
  std::vector<LV_ImgLoadListener> m_FinishCallbackList;
};
