/*
 * Moves shared source records between an idle and a using list, so that playing an effect rarely
 * has to create an object. PlayClip takes a record, fills it and starts it; OnUpdate or a stop
 * call resets it and puts it back. SoundPlayer objects belong to the pool, and each refers to a
 * record through which it reaches the source. The engine objects are held by handles, which are
 * checked before use because the object may be gone.
 */
#include "framework/audio/LVMusicSource.h"

#include <algorithm>
#include <cmath>

#include "engine/core/transform.h"
#include "framework/audio/LVMusicMgr.h"

void LVMusicSource::Init(engine::SceneObject* root, int preInitSourceCount, int maxCount) {
  m_Root = root;
  m_MaxCount = maxCount;
  for (int i = 0; i < preInitSourceCount; ++i) {
    InfoPtr info = CreateAudioSource();
    // Reaching the limit ends the pre-creation early: with maxCount 2 and three requested, two are
    // made.
    if (!info) break;
    m_AudioSourceIdleList.push_back(info);
  }
}

// Dropping the clip here also makes the record invisible to searches by clip or name. Volume and
// spatial blend are left as they were; PlayClip writes both for every sound.
void LVMusicSource::ResetInfo(AudioSourceInfo& info) {
  info.clip = nullptr;
  if (engine::AudioSource* s = info.source.Get()) {
    s->set_clip(nullptr);
    s->play_on_awake = false;
    s->loop = false;
  }
  if (engine::SceneObject* go = info.go.Get()) {
    go->SetActive(false);
    go->transform()->SetLocalPosition({0, 0, 0});
  }
}

// The new record is in neither list yet, so the caller has to add it, or SourceCount and the limit
// will miss it. The count also supplies the name: with three sources present the next is
// "sound_3".
LVMusicSource::InfoPtr LVMusicSource::CreateAudioSource() {
  if (m_MaxCount > 0 && SourceCount() >= m_MaxCount) return nullptr;
  engine::SceneObject* root = m_Root.Get();
  engine::SceneObject* go =
      engine::SceneObject::Create("sound_" + std::to_string(SourceCount()), root ? root->transform() : nullptr);
  auto* source = go->AddComponent<engine::AudioSource>();
  source->play_on_awake = false;
  source->stop();
  auto info = std::make_shared<AudioSourceInfo>();
  info->source = source;
  info->go = go;
  ResetInfo(*info);
  return info;
}

LVMusicSource::InfoPtr LVMusicSource::PopIdleSource() {
  if (m_AudioSourceIdleList.empty()) {
    if (InfoPtr made = CreateAudioSource()) m_AudioSourceIdleList.push_back(made);
  }
  if (m_AudioSourceIdleList.empty()) return nullptr;
  // Taken from the front while returned records join at the back, so the idle sources are used in
  // turn.
  InfoPtr info = m_AudioSourceIdleList.front();
  m_AudioSourceIdleList.erase(m_AudioSourceIdleList.begin());
  m_AudioSourceUsingList.push_back(info);
  if (engine::SceneObject* go = info->go.Get()) go->SetActive(true);
  return info;
}

void LVMusicSource::MoveToIdle(size_t i) {
  // A copy of the pointer, since the erase below removes the list's own. Later entries shift down
  // by one, which is why callers that loop over the list go from the back.
  InfoPtr info = m_AudioSourceUsingList[i];
  if (engine::AudioSource* s = info->source.Get(); s && s->is_playing()) s->stop();
  ResetInfo(*info);
  m_AudioSourceUsingList.erase(m_AudioSourceUsingList.begin() + static_cast<std::ptrdiff_t>(i));
  m_AudioSourceIdleList.push_back(info);
}

void LVMusicSource::PushSource(const InfoPtr& info) {
  if (!info) return;
  auto it = std::find(m_AudioSourceUsingList.begin(), m_AudioSourceUsingList.end(), info);
  if (it != m_AudioSourceUsingList.end()) {
    MoveToIdle(static_cast<size_t>(it - m_AudioSourceUsingList.begin()));
    return;
  }
  if (engine::AudioSource* s = info->source.Get(); s && s->is_playing()) s->stop();
  ResetInfo(*info);
  // A record listed twice as idle could be handed to two users at once.
  if (std::find(m_AudioSourceIdleList.begin(), m_AudioSourceIdleList.end(), info) == m_AudioSourceIdleList.end())
    m_AudioSourceIdleList.push_back(info);
}

// Looks at the assigned clip, not at the source, so a sound that has just finished still counts
// until its record is recycled.
bool LVMusicSource::IsSoundPlaying(const std::string& soundName) const {
  return std::any_of(m_AudioSourceUsingList.begin(), m_AudioSourceUsingList.end(),
                     [&](const InfoPtr& i) { return i->clip && i->clip->name() == soundName; });
}

void LVMusicSource::StopAll() {
  // For three entries i runs 2, 1, 0; for an empty list the test fails at once, so the unsigned
  // index is not used after wrapping.
  for (size_t i = m_AudioSourceUsingList.size(); i-- > 0;) MoveToIdle(i);
}

void LVMusicSource::StopClipAll(const engine::AudioClipPtr& clip) {
  for (size_t i = m_AudioSourceUsingList.size(); i-- > 0;)
    if (m_AudioSourceUsingList[i]->clip == clip) MoveToIdle(i);
}

void LVMusicSource::StopClipAll(const std::string& clipName) {
  for (size_t i = m_AudioSourceUsingList.size(); i-- > 0;) {
    // This refers to the record's own clip, which MoveToIdle sets to null, so it must not be read
    // after that call.
    const auto& c = m_AudioSourceUsingList[i]->clip;
    if (c && c->name() == clipName) MoveToIdle(i);
  }
}

// The pool owns the player and the returned pointer is valid until its release. Null means the
// limit is reached. Names are not checked for duplicates; a release by name takes the earliest
// match.
LVMusicPlayer* LVMusicSource::CreateSoundPlayer(const std::string& name) {
  InfoPtr info = PopIdleSource();
  if (!info) return nullptr;
  m_SoundPlayerList.push_back(std::make_unique<SoundPlayer>(info, this, name));
  return m_SoundPlayerList.back().get();
}

void LVMusicSource::StopAndReleaseSoundPlayer(const std::string& name) {
  if (name.empty()) return;
  for (auto& p : m_SoundPlayerList) {
    if (p->name == name) {
      p->Release();
      // Release erases this entry from the list being looped over, so the loop must not continue.
      return;
    }
  }
}

void LVMusicSource::RemoveSoundPlayer(SoundPlayer* player) {
  std::erase_if(m_SoundPlayerList, [&](const auto& p) { return p.get() == player; });
}

// A null position means a 2D sound. With a position, the object is moved before play starts, so
// the sound begins in the right place.
bool LVMusicSource::PlayClip(const engine::AudioClipPtr& clip, const engine::Vector3* position, float volume) {
  InfoPtr info = PopIdleSource();
  if (!info) return false;
  engine::AudioSource* s = info->source.Get();
  if (!s) return false;
  if (position)
    if (engine::SceneObject* go = info->go.Get()) go->transform()->SetPosition(*position);
  info->clip = clip;
  s->set_clip(clip);
  s->set_volume(volume);
  s->loop = false;
  s->spatial_blend = position ? 1.f : 0.f;
  s->play();
  return true;
}

bool LVMusicSource::PlayClip2D(const engine::AudioClipPtr& clip, float volume) {
  return PlayClip(clip, nullptr, volume);
}

bool LVMusicSource::PlayClip3D(const engine::AudioClipPtr& clip, engine::Vector3 position, float volume) {
  return PlayClip(clip, &position, volume);
}

void LVMusicSource::OnUpdate() {
  for (size_t i = m_AudioSourceUsingList.size(); i-- > 0;) {
    engine::AudioSource* s = m_AudioSourceUsingList[i]->source.Get();
    // A source that has been destroyed is treated like a finished one.
    if (!s || !s->is_playing()) MoveToIdle(i);
  }
}

bool SoundPlayer::IsPlaying() const {
  engine::AudioSource* s = audioSourceInfo->source.Get();
  return s && s->is_playing();
}
bool SoundPlayer::Is2D() const {
  engine::AudioSource* s = audioSourceInfo->source.Get();
  // Compared with a small tolerance because the blend is a float; a missing source answers true.
  return !s || std::fabs(s->spatial_blend) < 1e-4f;
}
void SoundPlayer::Is2D(bool value) {
  if (engine::AudioSource* s = audioSourceInfo->source.Get()) s->spatial_blend = value ? 0.f : 1.f;
}
float SoundPlayer::Volume() const {
  engine::AudioSource* s = audioSourceInfo->source.Get();
  return s ? s->volume() : 0.f;
}
void SoundPlayer::Volume(float value) {
  if (engine::AudioSource* s = audioSourceInfo->source.Get()) s->set_volume(value);
}
bool SoundPlayer::Loop() const {
  engine::AudioSource* s = audioSourceInfo->source.Get();
  return s && s->loop;
}
void SoundPlayer::Loop(bool value) {
  if (engine::AudioSource* s = audioSourceInfo->source.Get()) s->loop = value;
}
void SoundPlayer::Play(engine::AudioClipPtr clip) {
  engine::AudioSource* s = audioSourceInfo->source.Get();
  // A null clip, such as one from an unknown name, leaves the current sound running.
  if (!clip || !s) return;
  s->stop();
  // The record's clip must match the source's, because the pool finds sounds to stop through the
  // record.
  audioSourceInfo->clip = clip;
  s->set_clip(clip);
  s->play();
}
void SoundPlayer::Play(const std::string& soundName) {
  if (LVMusicMgr* mgr = LVMusicMgr::Instance()) Play(mgr->GetAudioClip(soundName));
}
void SoundPlayer::Stop() {
  // IsPlaying has already checked the handle, so the second Get does not return null here.
  if (IsPlaying()) audioSourceInfo->source.Get()->stop();
}
void SoundPlayer::Release() {
  // Copied to a local because RemoveSoundPlayer deletes this object. The source goes back first,
  // while the member that refers to it still exists.
  LVMusicSource* pool = soundSource;
  pool->PushSource(audioSourceInfo);
  pool->RemoveSoundPlayer(this);
}
