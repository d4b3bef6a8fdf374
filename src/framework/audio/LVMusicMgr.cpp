/*
 * Resolves sound names to clips through a cache, then drives two separate paths: music goes to a
 * single source whose volume a Fade may change over time, while effects become requests in
 * m_SoundPlayList that end at the source pool. OnInit has to run first, since it sets up both
 * outlets and fills the cache. The play mode decides which pass empties the request list, and the
 * list also records what was already asked for in the frame.
 */
#include "framework/audio/LVMusicMgr.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/io/resources.h"
#include "framework/StringFormat.h"

namespace {
// The lookup is by name and not limited to the parent's children, so an object found elsewhere is
// moved under the parent.
engine::SceneObject* FindOrCreateChild(const std::string& name, engine::Transform* parent) {
  engine::SceneObject* obj = engine::SceneObject::Find(name);
  if (!obj) obj = engine::SceneObject::Create(name);
  obj->transform()->SetParent(parent, engine::Keep::Local);
  return obj;
}
float Clamp01(float v) { return std::clamp(v, 0.f, 1.f); }
}  // namespace

void LVMusicMgr::OnInit() {
  engine::SceneObject* bgm = FindOrCreateChild("[_BGM]", transform());
  engine::AudioSource* source = bgm->GetComponent<engine::AudioSource>();
  if (!source) source = bgm->AddComponent<engine::AudioSource>();
  source->play_on_awake = false;
  source->spatial_blend = 0.f;
  m_BGM = source;

  engine::SceneObject* root = FindOrCreateChild("[_SOUND]", transform());
  m_SoundRoot = root;
  // Three sources are made up front; the 0 means no limit, so more are made when none is idle.
  m_SoundSource.Init(root, 3, 0);
  LoadSounds();
}

// Clips are keyed by bare name across all folders. On a name clash the first one loaded stays, so
// the order of soundsPaths decides.
void LVMusicMgr::LoadSounds() {
  m_AudioClipsDic.clear();
  for (const std::string& folder : LVMusicDefine::soundsPaths) {
    for (const auto& clip : engine::Resources::LoadAll<engine::AudioClip>(folder)) {
      if (!clip) continue;
      if (!m_AudioClipsDic.emplace(clip->name(), clip).second)
        LOG_WARNING(FormatComposite("SoundManager.LoadSounds() : clip is Exist in m_AudioClipsDic, clip.name = {0}",
                                    {clip->name()}));
    }
  }
  LOG_INFO(FormatComposite("SoundManager: LoadSounds() : Finished! AudioClips.Count = {0}",
                           {std::to_string(m_AudioClipsDic.size())}));
}

// A name missing from the cache is tried in the first sound folder only. Failures are not stored,
// so each repeat of an unknown name goes to the resources again.
engine::AudioClipPtr LVMusicMgr::GetAudioClip(const std::string& soundName) {
  if (soundName.empty()) return nullptr;
  if (auto it = m_AudioClipsDic.find(soundName); it != m_AudioClipsDic.end()) {
    if (it->second) return it->second;
    m_AudioClipsDic.erase(it);
  }
  engine::AudioClipPtr clip = LoadAudioClip(soundName);
  if (clip) m_AudioClipsDic[soundName] = clip;
  return clip;
}

engine::AudioClipPtr LVMusicMgr::LoadAudioClip(const std::string& soundName) const {
  // The folder and the name are joined with a separator: "Audios/explosion" + "boom" names the clip in that folder.
  return engine::Resources::Load<engine::AudioClip>(LVMusicDefine::soundsPaths.front() + "/" + soundName);
}

void LVMusicMgr::Raise(const std::vector<SwitchHandler>& handlers, bool value) {
  // Handlers run from a copy, because one that adds or removes handlers would otherwise invalidate
  // the loop's iterators.
  const std::vector<SwitchHandler> copy = handlers;
  for (const auto& h : copy)
    if (h) h(value);
}

void LVMusicMgr::EnableBGM() {
  if (m_IsBGMOn) return;
  m_IsBGMOn = true;
  // PlayBGM assigns its clip even while the switch is off, so that music starts here.
  if (engine::AudioSource* s = m_BGM.Get(); s && s->clip()) s->play();
  Raise(onBGMEnableChanged, true);
}

void LVMusicMgr::DisableBGM() {
  if (!m_IsBGMOn) return;
  if (engine::AudioSource* s = m_BGM.Get()) s->stop();
  // The flag changes before the handlers run, so a handler that asks IsBGMOn sees the new state.
  // The source keeps its clip for the next EnableBGM.
  m_IsBGMOn = false;
  Raise(onBGMEnableChanged, false);
}

void LVMusicMgr::StopBGM(bool clearCurrentClip) {
  engine::AudioSource* s = m_BGM.Get();
  if (!s) return;
  if (s->is_playing()) s->stop();
  if (clearCurrentClip) s->set_clip(nullptr);
}

void LVMusicMgr::SetBGMVolume(float volume) {
  if (engine::AudioSource* s = m_BGM.Get()) s->set_volume(volume);
}

bool LVMusicMgr::IsBGMPlaying() const {
  engine::AudioSource* s = m_BGM.Get();
  return s && s->is_playing();
}

bool LVMusicMgr::IsBGMPlayingWith(const std::string& soundName) { return IsBGMPlayingWith(GetAudioClip(soundName)); }

bool LVMusicMgr::IsBGMPlayingWith(const engine::AudioClipPtr& clip) const {
  engine::AudioSource* s = m_BGM.Get();
  return clip && s && s->is_playing() && s->clip() == clip;
}

bool LVMusicMgr::PlayBGM(const std::string& soundName, float volume) {
  return PlayBGM(GetAudioClip(soundName), volume);
}

// True means the clip was taken, not that it is audible: with the switch off it is only assigned.
bool LVMusicMgr::PlayBGM(const engine::AudioClipPtr& clip, float volume) {
  engine::AudioSource* s = m_BGM.Get();
  if (!clip || !s) return false;
  if (s->is_playing()) s->stop();
  s->set_clip(clip);
  s->set_volume(volume);
  s->loop = true;
  s->spatial_blend = 0.f;
  if (m_IsBGMOn) s->play();
  return true;
}

bool LVMusicMgr::PlayBGMFadeIn(const std::string& soundName, float fadeInTime, float volume, Callback onFinish) {
  return PlayBGMFadeIn(GetAudioClip(soundName), fadeInTime, volume, std::move(onFinish));
}

bool LVMusicMgr::PlayBGMFadeIn(const engine::AudioClipPtr& clip, float fadeInTime, float volume, Callback onFinish) {
  engine::AudioSource* s = m_BGM.Get();
  if (!clip || !s) return false;
  // A fade still running is dropped without calling its onFinish.
  m_Fade.reset();
  if (s->is_playing()) s->stop();
  s->set_clip(clip);
  s->set_volume(0.f);
  s->loop = true;
  s->spatial_blend = 0.f;
  if (m_IsBGMOn) s->play();
  // Speed is progress per second: a 2 s fade gives 0.5, so a 0.1 s frame adds 0.05, and with a
  // target volume of 0.8 the source is set to 0.04. The lower bound avoids dividing by zero; a
  // time of 0 gives speed 10000, which completes in one ordinary frame.
  m_Fade = std::make_unique<Fade>(Fade{true, 0.f, 1.f / std::max(fadeInTime, 0.0001f), volume, std::move(onFinish)});
  return true;
}

// Fades from the source's current volume. If nothing is playing, onFinish runs inside this call,
// so a cross-fade out of silence goes straight to its fade-in. Without a source, onFinish is not
// called.
void LVMusicMgr::StopBGMFadeOut(float fadeOutTime, Callback onFinish) {
  engine::AudioSource* s = m_BGM.Get();
  if (!s) return;
  if (!s->is_playing()) {
    if (onFinish) onFinish();
    return;
  }
  m_Fade =
      std::make_unique<Fade>(Fade{false, 0.f, 1.f / std::max(fadeOutTime, 0.0001f), s->volume(), std::move(onFinish)});
}

void LVMusicMgr::CrossFadeBGM(const std::string& soundName, float fadeOutTime, float fadeInTime, float volume) {
  if (IsBGMPlayingWith(soundName)) return;
  // The name is resolved when the fade-out ends, not now. The callback is held by the manager's
  // own m_Fade, so the captured pointer stays valid while it waits.
  StopBGMFadeOut(fadeOutTime,
                 [this, soundName, fadeInTime, volume] { PlayBGMFadeIn(GetAudioClip(soundName), fadeInTime, volume); });
}

void LVMusicMgr::CrossFadeBGM(const engine::AudioClipPtr& clip, float fadeOutTime, float fadeInTime, float volume) {
  if (IsBGMPlayingWith(clip)) return;
  StopBGMFadeOut(fadeOutTime, [this, clip, fadeInTime, volume] { PlayBGMFadeIn(clip, fadeInTime, volume); });
}

void LVMusicMgr::StepFade(double dt) {
  if (!m_Fade) return;
  engine::AudioSource* s = m_BGM.Get();
  Fade& f = *m_Fade;
  if (f.fadeIn) {
    // Completion is noticed one pass after full volume was set, so onFinish runs with the target
    // volume already applied.
    if (f.p >= 1.f) {
      Callback done = std::move(f.onFinish);
      m_Fade.reset();
      if (done) done();
      return;
    }
    f.p += f.speed * static_cast<float>(dt);
    if (s) s->set_volume(Clamp01(f.p) * f.volume);
    return;
  }
  f.p += f.speed * static_cast<float>(dt);
  if (s) s->set_volume(f.volume * (1.f - Clamp01(f.p)));
  if (f.p < 1.f) return;
  if (s) s->stop();
  // The callback is moved out and m_Fade cleared before the call. Otherwise a fade started by the
  // callback would be wiped by the reset, or would destroy the callback while it runs.
  Callback done = std::move(f.onFinish);
  m_Fade.reset();
  if (done) done();  // may start a new fade (a cross-fade)
}

void LVMusicMgr::EnableSound() {
  if (m_IsSoundOn) return;
  m_IsSoundOn = true;
  Raise(onSoundEnableChanged, true);
}

void LVMusicMgr::DisableSound() {
  if (!m_IsSoundOn) return;
  StopAllSound();
  m_IsSoundOn = false;
  Raise(onSoundEnableChanged, false);
}

bool LVMusicMgr::PlaySound2D(const std::string& soundName, float volume) {
  return PlaySound2D(GetAudioClip(soundName), volume);
}
bool LVMusicMgr::PlaySound2D(const engine::AudioClipPtr& clip, float volume) {
  return _PlaySound(clip, false, {}, volume, m_PlayMode);
}
bool LVMusicMgr::PlaySound3D(const std::string& soundName, engine::Vector3 position, float volume) {
  return PlaySound3D(GetAudioClip(soundName), position, volume);
}
bool LVMusicMgr::PlaySound3D(const engine::AudioClipPtr& clip, engine::Vector3 position, float volume) {
  return _PlaySound(clip, true, position, volume, m_PlayMode);
}

// The first request for a clip in a frame wins: a second one at another position or volume is
// answered true but adds no sound. In the queued modes true means only that the request was
// accepted.
bool LVMusicMgr::_PlaySound(const engine::AudioClipPtr& clip, bool is3D, engine::Vector3 position, float volume,
                            PlayMode mode) {
  if (!clip) return false;
  for (const SoundPlayInfo& queued : m_SoundPlayList)
    if (queued.clip == clip || queued.soundName == clip->name()) return true;  // once per frame
  m_SoundPlayList.push_back(SoundPlayInfo{clip->name(), clip, is3D, position, volume, mode});
  if (mode != PlayMode::Immediately) return true;
  // Played now: the answer says whether a source really plays it (switched off or no free source: false). A request
  // that played nothing leaves the frame's list, so a repeat is not answered true on its behalf.
  if (PlayRequest(m_SoundPlayList.back())) return true;
  m_SoundPlayList.pop_back();
  return false;
}

bool LVMusicMgr::PlayRequest(const SoundPlayInfo& info) {
  // The switch is read at play time, so a request queued while sound was on is dropped if sound is
  // off when its pass comes.
  if (!m_IsSoundOn || !info.clip) return false;
  if (info.is3D) return m_SoundSource.PlayClip3D(info.clip, info.position, info.volume);
  return m_SoundSource.PlayClip2D(info.clip, info.volume);
}

void LVMusicMgr::PlayList() {
  const std::vector<SoundPlayInfo> list = std::move(m_SoundPlayList);
  // A moved-from vector has no guaranteed content, so it is cleared explicitly.
  m_SoundPlayList.clear();
  for (const SoundPlayInfo& info : list)
    if (info.playMode != PlayMode::Immediately) PlayRequest(info);
}

void LVMusicMgr::Update() {
  // Finished sources are recycled first, so the queued requests below can reuse them instead of
  // making new ones.
  m_SoundSource.OnUpdate();
  if (m_PlayMode == PlayMode::Update) PlayList();
  StepFade(engine::Time::Delta());
}

void LVMusicMgr::LateUpdate() {
  // In this mode the list serves only to catch repeats; clearing it lets the same clip play again
  // next frame.
  if (m_PlayMode == PlayMode::Immediately) m_SoundPlayList.clear();
  else if (m_PlayMode == PlayMode::LateUpdate) PlayList();
}
