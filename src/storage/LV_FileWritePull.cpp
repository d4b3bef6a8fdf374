#include "storage/LV_FileWritePull.h"

#include <algorithm>

#include "storage/FileUtil.h"

void LV_FileWritePull::AddFinishListener(const LV_FileWriteListener& onFinish) {
  if (!onFinish) return;
  if (std::find(m_FinishCallbackList.begin(), m_FinishCallbackList.end(), onFinish) != m_FinishCallbackList.end()) {
    return;
  }
  m_FinishCallbackList.push_back(onFinish);
}

void LV_FileWritePull::OnFinish() {
  m_IsDone = true;
  const auto self = shared_from_this();
  const auto listeners = m_FinishCallbackList;
  for (const auto& l : listeners) l(self);
}

bool LV_FileWritePull::Write() const {
  return durable_ ? FileUtil::WriteAllBytesDurable(m_FilePath, m_Bytes) : FileUtil::WriteAllBytes(m_FilePath, m_Bytes);
}
