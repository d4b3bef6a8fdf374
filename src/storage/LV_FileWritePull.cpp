/*
 * Write records the outcome on the request before OnFinish hands that request to its listeners, so
 * callers must run them in that order.
 */
#include "storage/LV_FileWritePull.h"

#include "storage/FileUtil.h"

void LV_FileWritePull::AddFinishListener(const LV_FileWriteListener& onFinish) {
  AddListenerOnce(m_FinishCallbackList, onFinish);
}

void LV_FileWritePull::OnFinish() {
  // Set first, so listeners already see isDone() as true.
  m_IsDone = true;
  CallListeners(m_FinishCallbackList, shared_from_this());
}

bool LV_FileWritePull::Write() {
  m_Written =
      durable_ ? FileUtil::WriteAllBytesDurable(m_FilePath, m_Bytes) : FileUtil::WriteAllBytes(m_FilePath, m_Bytes);
  return m_Written;
}
