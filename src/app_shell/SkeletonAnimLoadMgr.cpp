/*
 * Loads the skeleton objects of animated pictures and keeps one catalogue handle per picture id in
 * currentHandles. PreLoad notes the picture's generation and starts an asynchronous instantiation;
 * OnLoaded then either stores the handle or releases it when that generation has moved on. Show
 * and Hide work only on an object already held, while Destory and ReleaseAll bump a generation as
 * well as releasing, which is how they reach loads still in flight.
 */
#include "app_shell/SkeletonAnimLoadMgr.h"

#include <exception>
#include <memory>

#include "content/catalogue/DataHelper.h"
#include "content/catalogue/PictureData.h"
#include "engine/canvas/skeleton_graphic.h"
#include "engine/core/handle.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"

namespace {

// The completion callback runs once whatever road the load takes.
std::shared_ptr<SkeletonAnimLoadMgr::Callback> Once(SkeletonAnimLoadMgr::Callback callback) {
  // The function sits behind a shared pointer because std::function copies its lambda: every copy
  // must see the same emptied callback.
  return std::make_shared<SkeletonAnimLoadMgr::Callback>(std::move(callback));
}

// Empties the shared slot before running, so a second call, even one made from inside the
// callback, finds nothing to run.
void Call(const std::shared_ptr<SkeletonAnimLoadMgr::Callback>& callback) {
  if (!callback || !*callback) return;
  SkeletonAnimLoadMgr::Callback run = std::move(*callback);
  *callback = nullptr;
  run();
}

// Generations are packed as (all, per picture) so that either bump makes an older load stale.
uint64_t Pack(uint64_t all, uint64_t own) { return (all << 32) ^ own; }

}  // namespace

std::string SkeletonAnimLoadMgr::AddressOf(const std::string& picName) {
  return std::string(Load_Path_Root) + picName + kTemplateExtension;
}

// A picture with no entry counts as 0. With both counters at 0 the value is 0; one Destory makes
// it 1, and a ReleaseAll after that makes it 4294967297 (1 << 32, plus 1).
uint64_t SkeletonAnimLoadMgr::GenerationOf(const std::string& picName) const {
  const auto it = m_generations.find(picName);
  return Pack(m_allGeneration, it == m_generations.end() ? 0 : it->second);
}

void SkeletonAnimLoadMgr::PreLoad(const std::string& picName, engine::Transform* parent, Callback onComplete) {
  auto callback = Once(std::move(onComplete));
  const PictureData* picture = DataHelper::GetPicData(picName);
  if (!picture || !picture->IsAnimatePic()) {
    Call(callback);
    return;
  }
  try {
    engine::AddressCatalog::Handle handle = engine::AddressCatalog::InstantiateAsync(AddressOf(picName), parent);
    // Counted only once InstantiateAsync has returned, so a throw from it leaves the count
    // unchanged.
    ++m_loadsInFlight;
    engine::Handle<SkeletonAnimLoadMgr> self(this);
    // Taken when the load starts; OnLoaded compares it with the value at completion.
    const uint64_t generation = GenerationOf(picName);
    handle.OnCompleted([self, picName, generation, callback](const engine::AddressCatalog::Handle& done) {
      if (SkeletonAnimLoadMgr* mgr = self.Get()) {
        --mgr->m_loadsInFlight;
        // An exception from OnLoaded is logged here so that the completion callback below still
        // runs.
        try {
          mgr->OnLoaded(picName, done, generation);
        } catch (const std::exception& e) {
          engine::WriteLog(engine::LogType::Error, std::string("SkeletonAnimLoadMgr: ") + e.what());
        }
      } else {
        engine::AddressCatalog::Handle orphan = done;
        engine::AddressCatalog::Release(orphan);  // the manager is gone: nobody would ever release it
      }
      // Runs after OnLoaded, so on success the callback already finds the object through
      // HeldObject.
      Call(callback);
    });
  } catch (const std::exception& e) {
    engine::WriteLog(engine::LogType::Error, std::string("SkeletonAnimLoadMgr: ") + e.what());
    Call(callback);
  }
}

void SkeletonAnimLoadMgr::OnLoaded(const std::string& picName, engine::AddressCatalog::Handle handle,
                                   uint64_t generation) {
  if (handle.status() != engine::AddressCatalog::Status::Succeeded || !handle.result()) {
    engine::WriteLog(engine::LogType::Log, "加载对象失败");
    engine::AddressCatalog::Release(handle);
    return;
  }
  // Checked before the handle is stored: a stale load must not replace an object loaded after the
  // Destory.
  if (generation != GenerationOf(picName)) {
    engine::WriteLog(engine::LogType::Log,
                     "SkeletonAnimLoadMgr: " + picName + " was destroyed while it loaded; its object is released");
    engine::AddressCatalog::Release(handle);
    return;
  }
  engine::SceneObject* made = handle.result();
  // Two loads of one picture can overlap, since CheckLoadIfNeed looks only at held handles. The
  // later one to complete wins and the earlier object is released.
  if (auto held = currentHandles.find(picName); held != currentHandles.end()) {
    engine::AddressCatalog::Release(held->second);
  }
  if (handle.isValid()) currentHandles[picName] = handle;
  // A held object outlives scene changes; under a parent it goes with that parent.
  if (!made->transform()->parent()) engine::SceneManager::KeepAcrossScenes(made);
  made->SetActive(true);
  engine::WriteLog(engine::LogType::Log, "成功加载对象");
}

void SkeletonAnimLoadMgr::CheckLoadIfNeed(const std::string& picName) {
  if (currentHandles.count(picName)) return;
  PreLoad(picName, nullptr, nullptr);
}

engine::SceneObject* SkeletonAnimLoadMgr::HeldObject(const std::string& picName) const {
  const auto it = currentHandles.find(picName);
  return it == currentHandles.end() ? nullptr : it->second.result();
}

// Does nothing until the object is held; it does not start a load.
void SkeletonAnimLoadMgr::Show(const std::string& picName, engine::Transform* parent) {
  engine::SceneObject* obj = HeldObject(picName);
  if (!obj) return;
  obj->SetActive(true);
  if (parent) (void)obj->transform()->SetParent(parent, engine::Keep::Local);
  if (auto* graphic = obj->GetComponentInChildren<engine::SkeletonGraphic>(true)) {
    // Old tracks go first, so each Show restarts the starting animation, looping on track 0.
    graphic->ClearTracks();
    (void)graphic->SetAnimation(0, graphic->startingAnimation, true);
  }
}

// The handle stays held, so a later Show needs no new load.
void SkeletonAnimLoadMgr::Hide(const std::string& picName) {
  if (engine::SceneObject* obj = HeldObject(picName)) obj->SetActive(false);
}

void SkeletonAnimLoadMgr::Destory(const std::string& picName) {
  // Bumped even when nothing is held, because the load may still be in flight.
  ++m_generations[picName];
  const auto it = currentHandles.find(picName);
  if (it == currentHandles.end()) return;
  if (it->second.isValid()) engine::AddressCatalog::Release(it->second);
  currentHandles.erase(it);
}

void SkeletonAnimLoadMgr::ReleaseAll() {
  // One bump covers every picture, including those without an entry in m_generations.
  ++m_allGeneration;
  for (auto& [id, handle] : currentHandles) {
    if (handle.isValid()) engine::AddressCatalog::Release(handle);
  }
  currentHandles.clear();
}

void SkeletonAnimLoadMgr::Load() {
  engine::AsyncOp op = engine::AddressCatalog::InitializeAsync();
  engine::Handle<SkeletonAnimLoadMgr> self(this);
  op.OnCompleted([self] {
    if (SkeletonAnimLoadMgr* mgr = self.Get()) mgr->IsDone = true;
  });
}
