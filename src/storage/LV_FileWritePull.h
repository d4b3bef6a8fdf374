#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/io/codec/base64.h"
#include "storage/LV_Callback.h"

class LV_FileWritePull;
using LV_FileWriteListener = LV_Callback<const std::shared_ptr<LV_FileWritePull>&>;

// One write of the file writer: a whole file's content and the listeners to tell once it was written (or the write
// failed and was logged; written() tells which). Listeners run on the main thread.
class LV_FileWritePull : public std::enable_shared_from_this<LV_FileWritePull> {
 public:
  // Durable writes also flush to the disk (saves); the others only replace the file atomically (downloads).
  LV_FileWritePull(std::string filePath, engine::Bytes bytes, bool durable)
      : m_FilePath(std::move(filePath)), m_Bytes(std::move(bytes)), durable_(durable) {}

  const std::string& filePath() const { return m_FilePath; }
  const engine::Bytes& bytes() const { return m_Bytes; }
  bool isDone() const { return m_IsDone; }
  bool durable() const { return durable_; }

  // Ignores a null listener and one already in the list.
  void AddFinishListener(const LV_FileWriteListener& onFinish);
  // Marks the request done and tells every listener, in the order added.
  void OnFinish();
  // Writes the file (FileUtil logs a failure); true when it was written. Remembered for written().
  [[nodiscard]] bool Write();
  // Whether the last Write stored the file; listeners read it to tell a stored file from a failed write.
  bool written() const { return m_Written; }

 private:
  std::string m_FilePath;
  engine::Bytes m_Bytes;
  bool durable_;
  bool m_IsDone = false;
  bool m_Written = false;
  std::vector<LV_FileWriteListener> m_FinishCallbackList;
};
