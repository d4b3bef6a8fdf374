/*
 * Holds the state of one load request: its address, progress, abort flag and result, plus the
 * listeners to tell. A loader marks it started, ticks progress and then calls Finish, which stores
 * the result before FinishBase decides whether listeners hear of it. An aborted request still
 * becomes done, but silently.
 */
#include "storage/LV_ALoadPull.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/render/texture2d.h"
#include "storage/LV_FileLoader.h"

namespace {

// About equal: closer than a millionth of the larger magnitude, or than eight times the smallest float.
bool Approximately(float a, float b) {
  const float scale = std::max(std::fabs(a), std::fabs(b));
  // The second bound lets two zeros match, where the relative bound is 0 and a strict comparison
  // would fail.
  return std::fabs(b - a) < std::max(1e-6f * scale, std::numeric_limits<float>::denorm_min() * 8);
}

}  // namespace

LV_ALoadPull::LV_ALoadPull(std::string srcPath, LV_FilePathType pathType, LV_LoadSort priority)
    : m_SrcPath(std::move(srcPath)), m_FilePath(LV_FileLoader::ToAddress(m_SrcPath, pathType)), m_Priority(priority) {}

void LV_ALoadPull::AddProgressListener(const LV_ProgressListener& onProgress) {
  AddListenerOnce(m_ProgressCallbackList, onProgress);
}

void LV_ALoadPull::Abort() {
  --m_ReferenceCount;
  // Gives up one user's claim; the load is aborted only when no claim remains.
  if (m_ReferenceCount < 1) m_IsAbort = true;
}

void LV_ALoadPull::Restore() {
  m_IsAbort = false;
  if (m_ReferenceCount <= 0) m_ReferenceCount = 1;
}

void LV_ALoadPull::OnTick(float p) {
  if (m_IsAbort || m_IsDone) return;
  const float before = m_LastProgress;
  m_LastProgress = p;
  // A falling value is stored but not reported: after 0.5, a tick of 0.3 is silent and 0.4 is then
  // reported. The same-value test is off because m_LastProgress already equals p.
  if (p > before) OnProgress(p, false);
}

void LV_ALoadPull::OnProgress(float p, bool ignoreIfSame) {
  if (ignoreIfSame && Approximately(p, m_LastProgress)) return;
  CallListeners(m_ProgressCallbackList, p);
}

void LV_ALoadPull::MarkStarted(float time) {
  m_StartTime = time;
  m_LastProgress = 0.f;
}

bool LV_ALoadPull::FinishBase(std::optional<std::string> error) {
  m_IsDone = true;
  m_Error = std::move(error);
  if (m_IsAbort) return false;
  // Listeners get a final 1 on success, unless the last tick was already about 1.
  if (!m_Error) OnProgress(1.f, true);
  return true;
}

void LV_FileLoadPull::AddFinishListener(const LV_FileLoadListener& onFinish) {
  AddListenerOnce(m_FinishCallbackList, onFinish);
}

void LV_FileLoadPull::Finish(std::optional<engine::Bytes> bytes, std::optional<std::string> error) {
  m_Bytes = std::move(bytes);
  if (!FinishBase(std::move(error))) return;
  // shared_from_this needs the request to be owned by a shared_ptr.
  CallListeners(m_FinishCallbackList, shared_from_this());
}

LV_ImgLoadPull::LV_ImgLoadPull(std::string srcPath, LV_FilePathType pathType, LV_LoadSort priority,
                               bool markNonReadable, bool isBundle)
    : LV_ALoadPull(std::move(srcPath), pathType, priority), m_MarkNonReadable(markNonReadable), m_IsBundle(isBundle) {
  const auto slash = this->srcPath().find_last_of("/\\");
  m_TextureName = slash == std::string::npos ? this->srcPath() : this->srcPath().substr(slash + 1);
  // The folder is cut off first, so a dot in a folder name does no harm; only the last extension
  // goes: "pics/cat.low.png" becomes "cat.low".
  const auto dot = m_TextureName.rfind('.');
  if (dot != std::string::npos) m_TextureName.erase(dot);
}

void LV_ImgLoadPull::AddFinishListener(const LV_ImgLoadListener& onFinish) {
  AddListenerOnce(m_FinishCallbackList, onFinish);
}

void LV_ImgLoadPull::Finish(std::shared_ptr<engine::Texture2D> texture, std::optional<std::string> error) {
  m_Texture = std::move(texture);
  if (!FinishBase(std::move(error))) return;
  CallListeners(m_FinishCallbackList, shared_from_this());
}
