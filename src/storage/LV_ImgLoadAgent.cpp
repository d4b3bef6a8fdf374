/*
 * Ties one view to the picture it should show and keeps the cache's reference count balanced. A
 * load first gives up the old texture and request, remembers the new id and type, and asks the
 * source; the answer is then checked against what is remembered or held, and is either kept or
 * released. Setting a texture directly goes through the same release and abort steps. The control
 * at the end lists the agents by handle, so that all views can be emptied together.
 */
#include "storage/LV_ImgLoadAgent.h"

#include <algorithm>
#include <utility>

#include "engine/core/handle.h"
#include "engine/canvas/raw_image.h"
#include "storage/LV_ImgLoadAgentControl.h"

LV_ImgLoadAgent::Source& LV_ImgLoadAgent::Source::Get() {
  static Source source;
  return source;
}

// Only the override is cleared; the installed default lives in a separate static and answers again
// afterwards.
void LV_ImgLoadAgent::Source::Reset() { Get() = Source{}; }

namespace {

LV_ImgLoadAgent::Source& InstalledDefault() {
  static LV_ImgLoadAgent::Source source;
  return source;
}

}  // namespace

void LV_ImgLoadAgent::Source::InstallDefault(Source source) { InstalledDefault() = std::move(source); }

const LV_ImgLoadAgent::Source& LV_ImgLoadAgent::Source::Default() { return InstalledDefault(); }

namespace {

void LoadFromSource(const std::string& id, PicTextureType t, PicSourceType s, LV_LoadSort p,
                    LV_ImgLoadAgent::TextureFinish onFinish) {
  // The override wins over the installed default. With neither, the callback runs before this call
  // returns.
  if (const auto& load = LV_ImgLoadAgent::Source::Get().load) {
    load(id, t, s, p, std::move(onFinish));
  } else if (const auto& installed = LV_ImgLoadAgent::Source::Default().load) {
    installed(id, t, s, p, std::move(onFinish));
  } else {
    onFinish(nullptr);
  }
}

}  // namespace

void LV_ImgLoadAgent::InitIfNeed() {
  if (m_IsInit) return;
  m_IsInit = true;
  LV_ImgLoadAgentControl::Instance()->Add(this);
}

void LV_ImgLoadAgent::OnDestroy() {
  if (m_IsInit) {
    // The non-creating accessor is used so that destroying an agent never brings a new control to
    // life.
    if (LV_ImgLoadAgentControl* control = LV_ImgLoadAgentControl::InstanceNotAutoCreate()) control->Remove(this);
  }
  ReleaseIfNeed();
  AbortIfNeed();
  // Cleared last, because AbortIfNeed needs the id to name the request it cancels.
  m_PicNameID.reset();
}

void LV_ImgLoadAgent::LoadPicture(const std::string& picNameID, PicTextureType tType, PicSourceType sType,
                                  LV_LoadSort priority, std::function<void(engine::Texture2DPtr)> onFinish) {
  if (picNameID.empty()) {
    if (onFinish) onFinish(nullptr);
    return;
  }
  // Both must run before the fields below are overwritten: the abort reads the id, type and source
  // of the old request.
  ReleaseIfNeed();
  AbortIfNeed();
  m_PicNameID = picNameID;
  m_PicTextureType = tType;
  m_PicSourceType = sType;
  // Set before the load starts, since the answer can arrive inside that call and clears the flag.
  m_IsLoading = true;
  // The answer may come after the view's object is gone: then it is only released.
  engine::Handle<LV_ImgLoadAgent> self(this);
  LoadFromSource(picNameID, tType, sType, priority,
                 [self, picNameID, tType, onFinish = std::move(onFinish)](TextureCachePtr answer) {
                   if (LV_ImgLoadAgent* agent = self.Get()) {
                     agent->OnAnswer(picNameID, tType, std::move(answer), onFinish);
                   } else if (answer) {
                     answer->Release();
                   }
                 });
}

// Takes over the one reference that comes with a non-null answer: each path either stores the
// handle or releases it.
void LV_ImgLoadAgent::OnAnswer(const std::string& requestId, PicTextureType requestType, TextureCachePtr answer,
                               const std::function<void(engine::Texture2DPtr)>& onFinish) {
  m_IsLoading = false;
  const auto finish = [&](engine::Texture2DPtr texture) {
    if (onFinish) onFinish(std::move(texture));
  };
  if (!answer) {
    // A null answer carries no id of its own, so the request's id and type decide whether it is
    // still wanted.
    if (IsRemembered(requestId, requestType)) finish(nullptr);
    return;
  }
  if (!m_CurTextureCache) {
    if (!IsRemembered(answer->GetPicNameID(), answer->GetPicTextureType())) {
      answer->Release();
      return;
    }
    // Stored before the callback runs, so a callback that passes this texture to OnSetTexture
    // finds it already held and does not release it.
    m_CurTextureCache = std::move(answer);
    finish(m_CurTextureCache->GetTexture());
    return;
  }
  if (answer == m_CurTextureCache) {
    answer->Release();  // the load added a reference to the handle already held
    finish(m_CurTextureCache->GetTexture());
    return;
  }
  // The view already holds another picture or type, so this answer is dropped without a callback.
  if (m_CurTextureCache->GetPicNameID() != answer->GetPicNameID() ||
      m_CurTextureCache->GetPicTextureType() != answer->GetPicTextureType()) {
    answer->Release();
    return;
  }
  // Same picture and type under a new handle: the old reference is given back before the new one
  // takes its place.
  m_CurTextureCache->Release();
  m_CurTextureCache = std::move(answer);
  finish(m_CurTextureCache->GetTexture());
}

void LV_ImgLoadAgent::OnSetTexture(const engine::Texture2DPtr& texture) {
  if (texture) {
    // The texture already held keeps its reference; a different one means the held handle is no
    // longer shown.
    if (m_CurTextureCache && m_CurTextureCache->GetTexture() != texture) ReleaseIfNeed();
    AbortIfNeed();
    return;
  }
  ReleaseIfNeed();
  AbortIfNeed();
  // With no id remembered, an answer still on its way fails IsRemembered and is released.
  m_PicNameID.reset();
}

void LV_ImgLoadAgent::ReleaseIfNeed() {
  if (!m_CurTextureCache) return;
  m_CurTextureCache->Release();
  // Emptied after the release, so a second call does nothing and the reference is returned only
  // once.
  m_CurTextureCache.reset();
}

void LV_ImgLoadAgent::AbortIfNeed() {
  if (!m_IsLoading) return;
  m_IsLoading = false;
  // Only requests to the Default source are passed to abortLocal; for others just the flag is
  // cleared.
  if (m_PicSourceType != PicSourceType::Default || !m_PicNameID) return;
  if (const auto& abort = Source::Get().abortLocal) {
    abort(*m_PicNameID, m_PicTextureType);
  } else if (const auto& installed = Source::Default().abortLocal) {
    installed(*m_PicNameID, m_PicTextureType);
  }
}

// ---- the control ----------------------------------------------------------------------------------------------

void LV_ImgLoadAgentControl::Add(LV_ImgLoadAgent* agent) {
  if (!agent || agent->IsPendingDestroy()) return;
  // Dead handles are swept on each add, so agents that never called Remove do not pile up.
  std::erase_if(m_Agents, [](const engine::Handle<LV_ImgLoadAgent>& h) { return !h; });
  const engine::Handle<LV_ImgLoadAgent> handle(agent);
  if (std::find(m_Agents.begin(), m_Agents.end(), handle) == m_Agents.end()) m_Agents.push_back(handle);
}

void LV_ImgLoadAgentControl::Remove(LV_ImgLoadAgent* agent) {
  if (!agent) return;
  const engine::Handle<LV_ImgLoadAgent> handle(agent);  // also while the agent is being destroyed
  std::erase_if(m_Agents, [&](const engine::Handle<LV_ImgLoadAgent>& h) { return h == handle || !h; });
}

size_t LV_ImgLoadAgentControl::Count() const {
  return static_cast<size_t>(
      std::count_if(m_Agents.begin(), m_Agents.end(), [](const engine::Handle<LV_ImgLoadAgent>& h) { return !!h; }));
}

void LV_ImgLoadAgentControl::RemoveAllTextures(const std::function<bool(LV_ImgLoadAgent*)>& match) {
  // A copy: emptying a view can destroy objects whose agents leave the set meanwhile.
  const std::vector<engine::Handle<LV_ImgLoadAgent>> agents = m_Agents;
  for (const auto& handle : agents) {
    LV_ImgLoadAgent* agent = handle.Get();
    if (!agent || agent->IsPendingDestroy()) continue;
    // Skips an agent that left the list while an earlier view was being emptied.
    if (std::find(m_Agents.begin(), m_Agents.end(), handle) == m_Agents.end()) continue;
    if (match && !match(agent)) continue;
    // The agent forgets its request before the view is cleared, so a late answer cannot refill it.
    agent->OnSetTexture(nullptr);
    if (auto* view = agent->sceneObject()->GetComponent<engine::RawImage>()) view->set_texture(nullptr);
  }
}
